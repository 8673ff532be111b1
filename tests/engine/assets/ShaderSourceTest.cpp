/*
 * Checks how a shader payload, a JSON header followed by "--- vertex" and "--- fragment" sections,
 * is parsed by Shader::FromPayload. The first test follows one text from bytes to the shader's
 * passes, properties, blend, tags and defaults, and to lookup by name for as long as the shader
 * lives. The second feeds malformed headers and sections and expects no shader and an error that
 * tells why.
 */
#include "engine/assets/ShaderSource.h"

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"

namespace engine::test {
namespace {

// A view without a copy: the string must outlive the span. A temporary passed inside a call lasts
// until that full expression ends, which covers the parse.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ShaderSourceTest, HeaderThenPassesInTheOrderTheyAppear) {
    const std::string text =
        "{\"name\": \"FX/Glow\", \"renderQueue\": 3000, \"properties\": [\"_MainTex\", "
        "\"_Brightness\"],\n \"blend\": \"additive\", \"tags\": {\"RenderType\": \"Glow\"},\n"
        " \"floats\": {\"_Brightness\": 2}}\n"
        "--- vertex Down\nV1\n--- fragment Down\nF1\n"
        "--- vertex Up\nV2\n--- fragment Up\nF2\n";
    std::string error;
    auto shader = Shader::FromPayload("entry", Bytes(text), {}, error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->name(), "FX/Glow");
    EXPECT_EQ(Shader::Find("FX/Glow"), shader.get());
    const ShaderSource& s = shader->source();
    ASSERT_EQ(s.passes.size(), 2u);
    EXPECT_EQ(s.passes[0].name, "Down");
    EXPECT_EQ(s.passes[0].vertex, "V1\n");
    // A section's text runs up to the next marker line and keeps its final newline.
    EXPECT_EQ(s.passes[1].fragment, "F2\n");
    EXPECT_EQ(s.FindPass("Up"), 1);
    EXPECT_EQ(s.properties, (std::vector<std::string>{"_MainTex", "_Brightness"}));
    EXPECT_EQ(s.blend, ShaderBlend::Additive);
    EXPECT_EQ(s.tags.at("RenderType"), "Glow");
    EXPECT_EQ(shader->defaults().GetFloat("_Brightness"), 2);
    // Find gives a plain pointer that does not keep the shader alive, so dropping the sole owner
    // must also end the lookup by name.
    shader.reset();
    EXPECT_EQ(Shader::Find("FX/Glow"), nullptr);

    // The header-only form of earlier content still reads, without passes.
    auto plain = Shader::FromPayload("e", Bytes("{\"name\": \"UI/Default\"}"), {}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->source().passes.empty());
}

TEST(ShaderSourceTest, MalformedSectionsAreRefusedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{}\n--- geometry P\nx\n", "is not \"--- vertex PASS\""},
        {"{}\n--- vertex\nx\n", "is not \"--- vertex PASS\""},
        {"{}\n--- vertex P\nx\n", "pass \"P\" needs a vertex and a fragment"},
        {"{}\n--- vertex P\nx\n--- fragment P\ny\n--- vertex P\nz\n", "has two vertex"},
        {"{\"blend\": \"multiply\"}", "not off, alpha or additive"},
        {"{\"properties\": \"_MainTex\"}", "\"properties\" is not an array"},
        {"{\"tags\": {\"A\": 1}}", "tag values are strings"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Shader::FromPayload("e", Bytes(text), {}, error)) << text;
        // Matched anywhere in the message, so the text around the reason may change freely.
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
}  // namespace engine::test
