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
// The initial values are set, once, by the first Init or Reset: several come
// from the platform (screen, device, directories), which the host sets up
// before the client starts. A restart of the start scene keeps all fields;
// Init then overwrites the ones it reads.
class AppConst {
  public:
    static inline int platID;
    static inline int sdkype;
    static inline std::string mainURL;
    static inline std::string gateURL;
    static inline std::string chargeURL;
    static inline std::string zone;
    static inline std::string loginHost;
    static inline std::string loginPort;
    static inline std::string codeURL;
    static inline std::string versionURL;
    static inline std::string serverId;
    static inline bool loginOverride;
    static inline bool showReporter;
    static inline bool showFPS;
    static inline bool development;
    static inline int resourceMode;
    static inline int lngType;
    static inline std::vector<std::string> LocalTypeList;
    static inline int msgCacheLimit;
    static inline int audioClipLimit;
    static inline int connectTimeOut;  // seconds
    static inline int qualityLevel;
    static inline int qualityResolution;
    static inline int qualityFraps;
    static inline int qualityScence;
    static inline int fxQuality;
    static inline int graphicShader;
    static inline bool graphicHDR;
    static inline int screenHeight;
    static inline int screenWidth;
    static inline int viewOffstPixel;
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
    static inline std::string platformName;
    static inline int runPlatform;

    // Reads "app.txt" from the package asset directory. A value of an
    // integer key that is not an integer throws ConfigurationError; the
    // keys read before it keep their new values.
    static void Init();

    // Every field back to its initial value, taken from the platform now.
    static void Reset();

  private:
    static inline bool initialValuesTaken_ = false;
};

}  // namespace client
