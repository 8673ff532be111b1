#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

inline bool RunShell(const std::string& line) {
    return std::system((line + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool HasFfmpeg() {
    return RunShell("ffmpeg -version");
}

// A test picture (testsrc2) with a sine tone, made by the ffmpeg command:
// H.264 in MP4 (the index first) at 25 frames a second, a key frame every second.
inline bool MakeVideo(const std::string& path, double seconds, int width = 320, int height = 240,
                      bool sound = true) {
    std::ostringstream line;
    line << "ffmpeg -y -f lavfi -i testsrc2=size=" << width << "x" << height
         << ":rate=25:duration=" << seconds;
    if (sound) line << " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" << seconds;
    line << " -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p";
    if (sound) line << " -c:a aac";
    line << " -movflags +faststart -f mp4 " << path;
    return RunShell(line.str());
}

// The MD5 of every picture as `ffmpeg -f framemd5` gives it, in order.
inline std::vector<std::string> FrameMd5s(const std::string& path, const std::string& options) {
    const std::string out = path + ".framemd5";
    if (!RunShell("ffmpeg -y -i " + path + " -an " + options + " -f framemd5 " + out)) return {};
    std::ifstream in(out);
    std::vector<std::string> md5s;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        md5s.push_back(line.substr(line.rfind(',') + 2));
    }
    return md5s;
}

}  // namespace engine::testing
