/*
 * Turns the command line into ContentBuild options and runs one build from them. Arguments are
 * read from left to right, so a repeated option keeps its last value, and the checks that involve
 * more than one option wait until the loop has ended. Bad arguments and a failed build both leave
 * through Fail, with a message on stderr and exit status 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/ParseNumber.h"
#include "tools/content-pack/ContentBuild.h"

namespace {

constexpr const char* kUsage =
    "usage: content-pack --source DIR [--package DIR] [--network DIR --resource-version R]\n"
    "                    [--write-maps]\n"
    "  --source DIR            the content project (app.txt, version.txt, Assets/)\n"
    "  --package DIR           writes the package layout DIR/assets/...\n"
    "  --network DIR           writes the content network layout DIR/R/...\n"
    "  --resource-version R    the resource version of the network layout\n"
    "  --write-maps            regenerates the resource maps in the source tree\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "content-pack: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    content_pack::ContentBuild::Options options;
    bool versionGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--write-maps") {
            options.writeMaps = true;
            continue;
        }
        // Options from here on take a value. This is checked before the name, so an unknown option
        // in last place is reported as lacking a value.
        if (i + 1 >= args.size()) return Fail(a + " needs a value\n" + kUsage);
        const std::string& v = args[++i];
        if (a == "--source") {
            options.source = v;
        } else if (a == "--package") {
            options.package = v;
        } else if (a == "--network") {
            options.network = v;
        } else if (a == "--resource-version") {
            const auto version = engine::ParseInt<int>(v);
            if (!version || *version < 0) {
                return Fail("--resource-version must be a non-negative integer");
            }
            options.resourceVersion = *version;
            // 0 is an accepted version, so a flag, not the number, records that the option was
            // given.
            versionGiven = true;
        } else {
            return Fail("unknown option " + a + "\n" + kUsage);
        }
    }
    if (options.source.empty()) return Fail(std::string("--source is required\n") + kUsage);
    // The reverse is allowed: a version without --network passes.
    if (!options.network.empty() && !versionGiven) {
        return Fail("--network needs --resource-version");
    }
    std::string error;
    if (!content_pack::ContentBuild(options).Run(error)) return Fail(error);
    return 0;
}
