/*
 * Checks that a file counts as a skeleton by its extension in either letter case, and that a bare
 * pair of braces yields a single entry of that kind.
 */
#include <gtest/gtest.h>

#include "client/resources/ContentRules.h"

namespace client {
namespace {

TEST(ContentRulesSkeletonTest, SkeletonFilesBecomeSkeletonEntries) {
    EXPECT_EQ(ContentRules::KindOfFile("Hero.skeleton"), engine::AssetKind::Skeleton);
    EXPECT_EQ(ContentRules::KindOfFile("Hero.SKELETON"), engine::AssetKind::Skeleton);
    const auto entries =
        ContentRules::EntriesOfFile("hero", "Assets/Map/hero.skeleton", {'{', '}'});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, engine::AssetKind::Skeleton);
}

}  // namespace
}  // namespace client
