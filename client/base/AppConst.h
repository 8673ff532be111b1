#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace client {

// "app.txt" holds a value that start-up cannot use.
class ConfigurationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The class-wide settings and well-known paths every subsystem reads.
// The fixed initial values hold from the start; the ones that come from the
// platform (screen, device, directories) are taken by the first Init or Reset,
// since the host sets the platform up before the client starts. A restart of the start scene keeps
// all fields; Init then overwrites the ones it reads.
class AppConst {
  public:
    static inline int platID = 0;
    static inline int sdkype = 0;
    static inline std::string mainURL;
    static inline std::string gateURL;
    static inline std::string chargeURL;
    static inline std::string zone = "0";
    static inline std::string loginHost;
    static inline std::string loginPort;
    static inline std::string codeURL;
    static inline std::string versionURL;
    static inline std::string serverId = "1";
    static inline bool loginOverride = false;
    static inline bool showReporter = true;
    static inline bool showFPS = true;
    static inline bool development = true;
    static inline int resourceMode = 0;
    static inline int lngType = 1;
    static inline std::vector<std::string> LocalTypeList = {"CN", "EN", "JP", "TC"};
    static inline int msgCacheLimit = 0;
    static inline int audioClipLimit = 0;
    static inline int connectTimeOut = 0;  // seconds
    // A received frame longer than this closes the connection; 0 is no limit.
    static inline int maxFrameLength = 64 * 1024 * 1024;
    // Seconds a game-server connection may go without receiving a byte
    // before it counts as lost; 0 (the default) is no limit.
    static inline int readIdleTimeOut = 0;
    // Received frames handed to the scripts in one frame; 0 is no limit.
    static inline int maxMessagesPerFrame = 256;
    // Reading from the game server pauses while undelivered frames hold more.
    static inline int maxQueuedBytes = 4 * 1024 * 1024;
    // HTTP: whole-request time-outs in seconds (GET of the scripts, posts),
    // the connect and stall limits of every transfer, the redirect limit and
    // an extra PEM file of trusted certificate authorities (empty: none).
    static inline int httpGetTimeOut = 10;
    static inline int httpPostTimeOut = 30;
    static inline int httpConnectTimeOut = 10;
    static inline int httpStallTimeOut = 30;
    static inline int httpMaxRedirects = 5;
    static inline std::string httpCABundle;
    static inline int qualityLevel = 3;
    static inline int qualityResolution = 1;
    static inline int qualityFraps = 2;
    static inline int qualityScence = 2;
    static inline int fxQuality = 1;
    static inline int graphicShader = 2;
    static inline bool graphicHDR = true;
    static inline int screenHeight = 0;
    static inline int screenWidth = 0;
    static inline int viewOffstPixel = 0;
    static inline std::string device;
    static inline std::string os;
    static inline std::string configPath;
    static inline std::string logPath;
    static inline std::string advPath;
    static inline std::string packageDataPath;
    static inline std::string packageABPath;
    static inline std::string resourcesPath;
    static inline std::string tmpResourcesPath;
    static inline std::string screenShotPath;
    static inline std::string platformName = "android";
    static inline int runPlatform = 0;
    // The 16-character key of the data tables inside bundles ("TableKey");
    // the content build reads the same setting. No built-in value.
    static inline std::string tableKey;

    // Reads "app.txt" from the package asset directory. A value of an
    // integer key that is not an integer throws ConfigurationError; the
    // keys read before it keep their new values.
    static void Init();

    // Every field back to its initial value, taken from the platform now.
    static void Reset();

    // Hands the http* settings to the engine's HTTP transfers; Init calls it,
    // code that changes them later calls it again.
    static void ApplyHttpLimits();

  private:
    static inline bool _initialValuesTaken = false;
};

}  // namespace client
