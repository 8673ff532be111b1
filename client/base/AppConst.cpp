/*
 * Fills the client's static settings in two layers: initial values, some fixed and some asked of
 * the platform, and then the values of app.txt on top. Init lays down the first layer only if
 * Reset has not run yet, then overwrites the fields that have a key. An integer that does not
 * parse throws out of Init midway, so the steps after the reads, such as handing over the HTTP
 * limits and setting the debug level, do not happen in that case.
 */
#include "client/base/AppConst.h"

#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "engine/base/ParseNumber.h"
#include "engine/net/HttpLimits.h"
#include "engine/platform/Application.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace client {

namespace {

constexpr const char* kSettingsFile = "app.txt";

// An optional sign and decimal digits within 32 bits; blanks around are allowed.
int ParseInteger(const ConfigHandler& settings, const std::string& key,
                 const std::string& defaultValue) {
    // Keeps the full text alive because digits is only a view into it, and because the error
    // message quotes the value untrimmed. For example, " +50 " is narrowed to "+50", then to "50",
    // and returns 50.
    const std::string text = settings.ReadValue(key, defaultValue);
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) {
        digits.remove_suffix(1);
    }
    if (digits.starts_with('+')) digits.remove_prefix(1);
    const auto value = engine::ParseInt<int>(digits);
    if (!value) {
        throw ConfigurationError(std::string(kSettingsFile) + ": \"" + key +
                                 "\" must be an integer, got \"" + text + "\"");
    }
    return *value;
}

// A missing key counts as on, since the default is "1". Any other text, such as "true" or "01",
// means off.
bool ParseFlag(const ConfigHandler& settings, const std::string& key) {
    return settings.ReadValue(key, "1") == "1";
}

}  // namespace

void AppConst::Init() {
    // Skipped on later calls, so fields without a key in the file, such as gateURL or
    // loginOverride, survive another Init.
    if (!_initialValuesTaken) Reset();
    ConfigHandler settings;
    settings.OpenFromStreamingAssets(kSettingsFile);
    // The defaults passed here win over the initial values when a key is missing, and some differ:
    // platID goes from 0 to 2, msgCacheLimit from 0 to 50. A missing key therefore does not keep
    // the field's earlier value.
    platID = ParseInteger(settings, "PlatID", "2");
    sdkype = ParseInteger(settings, "SDKType", "1");
    zone = settings.ReadValue("Zone", "");
    mainURL = settings.ReadValue("MainURL", "");
    resourceMode = ParseInteger(settings, "ResourceMode", "0");
    lngType = ParseInteger(settings, "Language", "0");
    msgCacheLimit = ParseInteger(settings, "MsgCacheLimit", "50");
    audioClipLimit = ParseInteger(settings, "AudioClipLimit", "10");
    connectTimeOut = ParseInteger(settings, "ConnectTimeOut", "5");
    // Equals the 64 * 1024 * 1024 in Reset, as 4194304 below equals 4 * 1024 * 1024; change both
    // places together.
    maxFrameLength = ParseInteger(settings, "MaxFrameLength", "67108864");
    readIdleTimeOut = ParseInteger(settings, "ReadIdleTimeOut", "0");
    maxMessagesPerFrame = ParseInteger(settings, "MaxMessagesPerFrame", "256");
    maxQueuedBytes = ParseInteger(settings, "MaxQueuedBytes", "4194304");
    httpGetTimeOut = ParseInteger(settings, "HttpGetTimeOut", "10");
    httpPostTimeOut = ParseInteger(settings, "HttpPostTimeOut", "30");
    httpConnectTimeOut = ParseInteger(settings, "HttpConnectTimeOut", "10");
    httpStallTimeOut = ParseInteger(settings, "HttpStallTimeOut", "30");
    httpMaxRedirects = ParseInteger(settings, "HttpMaxRedirects", "5");
    httpCABundle = settings.ReadValue("HttpCABundle", "");
    // Has to follow the reads of the connect, stall, redirect and CA bundle settings, which it
    // passes on as they are now.
    ApplyHttpLimits();
    showReporter = ParseFlag(settings, "ShowReporter");
    showFPS = ParseFlag(settings, "ShowFPS");
    development = ParseFlag(settings, "Development");
    tableKey = settings.ReadValue("TableKey", "");
    runPlatform = engine::Application::platformCode();
    // Depends on showReporter, so it comes after that flag is read.
    Debugger::debugLevel = showReporter ? 0 : 3;
}

void AppConst::ApplyHttpLimits() {
    // The values are matched to the limits by position, and three of them are integers, so a
    // swapped pair would still compile.
    engine::SetHttpLimits({httpConnectTimeOut, httpStallTimeOut, httpMaxRedirects, httpCABundle});
}

// Touches only the fields of this class. The engine keeps the HTTP limits it was last given until
// ApplyHttpLimits runs again, and the debug level stays as it was.
void AppConst::Reset() {
    // Also set by a direct call, so an Init that follows does not reset a second time.
    _initialValuesTaken = true;
    platID = 0;
    sdkype = 0;
    mainURL.clear();
    gateURL.clear();
    chargeURL.clear();
    zone = std::string(1, '0');  // a literal assignment trips GCC 12 -Wrestrict at -O3
    loginHost.clear();
    loginPort.clear();
    codeURL.clear();
    versionURL.clear();
    serverId = std::string(1, '1');
    loginOverride = false;
    showReporter = true;
    showFPS = true;
    development = true;
    resourceMode = 0;
    lngType = 1;
    LocalTypeList = {"CN", "EN", "JP", "TC"};
    msgCacheLimit = 0;
    audioClipLimit = 0;
    connectTimeOut = 0;
    maxFrameLength = 64 * 1024 * 1024;
    readIdleTimeOut = 0;
    maxMessagesPerFrame = 256;
    maxQueuedBytes = 4 * 1024 * 1024;
    httpGetTimeOut = 10;
    httpPostTimeOut = 30;
    httpConnectTimeOut = 10;
    httpStallTimeOut = 30;
    httpMaxRedirects = 5;
    httpCABundle.clear();
    qualityLevel = 3;
    qualityResolution = 1;
    qualityFraps = 2;
    qualityScence = 2;
    fxQuality = 1;
    graphicShader = 2;
    graphicHDR = true;
    // A snapshot: a later change of the screen size does not show here until the next Reset.
    screenHeight = engine::Screen::height();
    screenWidth = engine::Screen::width();
    viewOffstPixel = 0;
    device = engine::SystemInfo::deviceModel();
    os = engine::SystemInfo::operatingSystem();
    const std::string data = engine::Directories::privateDataDir();
    // The directory paths end in a slash so that a file name can be appended directly.
    configPath = data + "/Config/";
    logPath = data + "/Log/";
    advPath = data + "/ADV/";
    packageDataPath = engine::Directories::packageAssetDir() + "/Data/";
    packageABPath = engine::Directories::packagePath() + "!assets/assetbundle/";
    resourcesPath = data + "/Resources/";
    tmpResourcesPath = data + "/TmpResources/";
    screenShotPath = data + "/screenshot.png";
    platformName = "android";
    // Holds 0 only until Init stores the platform's own code.
    runPlatform = 0;
    tableKey.clear();
}

}  // namespace client
