/*
 * Loads a small JSON template with a rect node, an image, a layout group and a text child, places
 * it in the scene and checks that the fields reached the typed objects, then writes the placed row
 * back out and looks for two names in the result.
 */
#include "app/Modules.h"

#include "UiTestScene.h"
#include "engine/serialize/Document.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

TEST_F(UiTestScene, UiTypesLoadFromTemplates) {
    // Installed before loading, so the type names in the template can be resolved.
    app::InstallHostModules();
    auto load = LoadTemplate(R"({
      "root": {
        "name": "row",
        "node": {"type": "RectNode", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                 "pivot": [0, 0], "anchoredPosition": [5, 6], "sizeDelta": [-10, 40]}},
        "components": [
          {"type": "Image", "fields": {"color": [1, 0, 0], "type": "Filled", "fillAmount": 0.5}},
          {"type": "HorizontalLayoutGroup",
           "fields": {"paddingLeft": 3, "spacing": 4, "childAlignment": "MiddleCenter"}}
        ],
        "children": [{"name": "label", "node": {"type": "RectNode"},
                      "components": [{"type": "Text",
                                      "fields": {"text": "hi", "fontSize": 22}}]}]
      }})");
    ASSERT_TRUE(load) << load.error;
    // Place takes the loaded root by move, so from here on the checks go through row.
    SceneObject* row = SceneObject::Place(std::move(load.root));
    auto* rect = row->nodeAs<RectNode>();
    ASSERT_NE(rect, nullptr);
    ExpectNear(rect->anchorMax(), {1, 0});
    ExpectNear(rect->anchoredPosition(), {5, 6});
    ExpectNear(rect->sizeDelta(), {-10, 40});
    auto* image = row->GetComponent<Image>();
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // The template gives three numbers and no alpha, yet the result must equal Color::red.
    EXPECT_EQ(image->color(), Color::red);
    auto* group = row->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(group->padding().left, 3);
    EXPECT_FLOAT_EQ(group->spacing(), 4);
    EXPECT_EQ(group->childAlignment(), TextAnchor::MiddleCenter);
    auto* text = row->Find("label")->GetComponent<Text>();
    EXPECT_EQ(text->text(), "hi");
    EXPECT_EQ(text->fontSize(), 22);

    // And back: the writer names the same fields.
    const std::string written = WriteTemplate(*row);
    // Only names are searched for, so the order and number format of the output are free to
    // change.
    EXPECT_NE(written.find("\"fillAmount\""), std::string::npos);
    EXPECT_NE(written.find("\"RectNode\""), std::string::npos);
}

}  // namespace
}  // namespace engine::test
