/*
 * Splits a shader payload into its JSON header and the GPU source of each pass. Header and
 * ReadSections both cut at FirstSection, so they agree on where the header ends. ReadSections then
 * walks the rest line by line, switching its target at each section line, and finally checks that
 * the passes are complete.
 */
#include "engine/assets/ShaderSource.h"

namespace engine {

namespace {

constexpr std::string_view kSection = "--- ";

// Only a marker at the start of a line counts. For "{}\n--- vertex A" the match is at 2 and the
// result 3, so the newline stays with the header. Without a section the whole payload is header.
size_t FirstSection(std::string_view payload) {
    if (payload.starts_with(kSection)) return 0;
    const size_t at = payload.find("\n--- ");
    return at == std::string_view::npos ? payload.size() : at + 1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view ShaderSource::Header(std::string_view payload) {
    return payload.substr(0, FirstSection(payload));
}

int ShaderSource::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes.size(); ++i) {
        if (passes[i].name == name) return int(i);
    }
    return -1;
}

bool ShaderSource::ReadSections(std::string_view payload, std::string& error) {
    std::string_view rest = payload.substr(FirstSection(payload));
    std::string* into = nullptr;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.starts_with(kSection)) {
            if (into) into->append(line).append("\n");
            continue;
        }
        // Trimming also drops a carriage return, so section lines with CRLF endings are accepted.
        std::string_view words = Trim(line.substr(kSection.size()));
        const size_t blank = words.find(' ');
        const std::string_view stage = words.substr(0, blank);
        // Everything after the stage is the name, so "--- vertex Main Pass" names the pass "Main
        // Pass".
        const std::string_view pass =
            blank == std::string_view::npos ? std::string_view{} : Trim(words.substr(blank));
        if ((stage != "vertex" && stage != "fragment") || pass.empty()) {
            error = "shader section \"" + std::string(line) +
                    "\" is not \"--- vertex PASS\" or \"--- fragment PASS\"";
            return false;
        }
        int index = FindPass(pass);
        if (index < 0) {
            passes.push_back({std::string(pass), {}, {}});
            index = int(passes.size()) - 1;
        }
        // Taken anew after the push_back above, which may move the passes and leave an older
        // pointer dangling.
        into = stage == "vertex" ? &passes[size_t(index)].vertex : &passes[size_t(index)].fragment;
        // Source lines always add at least a newline, so empty text means the stage has no lines
        // yet.
        if (!into->empty()) {
            error = "shader pass \"" + std::string(pass) + "\" has two " + std::string(stage) +
                    " sections";
            return false;
        }
    }
    // A payload without sections has no passes and succeeds.
    for (const auto& p : passes) {
        if (p.vertex.empty() || p.fragment.empty()) {
            error = "shader pass \"" + p.name + "\" needs a vertex and a fragment section";
            return false;
        }
    }
    return true;
}

}  // namespace engine
