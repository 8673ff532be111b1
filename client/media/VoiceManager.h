#pragma once

#include <map>
#include <string>
#include <string_view>

#include "client/base/Manager.h"

namespace client {

enum class VoiceType { Normal = 0, StopAndPlay = 1, MoreNormal = 2 };

struct VoiceInfo {
    int index = -1;  // the sound channel
    int charSn = 0;  // 0: no character
    std::string voiceName;
};

// Voice lines on the sound manager's pool channels, tracked per module so a
// character's new line can cut its previous one and a closing module can
// silence its voices. Main thread only.
class VoiceManager : public Manager<VoiceManager> {
  public:
    using ModuleVoices = std::map<int, VoiceInfo>;  // channel → line

    std::string_view TypeName() const override { return "VoiceManager"; }

    // Creates, once, the scene object "VoiceManager" with the manager.
    static void Init();

    float Play(const std::string& voiceSn, const std::string& modName, int charSn, int type,
               float volume);
    void Stop(const std::string& mod, int charSn);
    void ClearByMod(const std::string& modName, bool isClear);
    void ClearAll();
    float VoiceClipLength(const std::string& name, const std::string& moduleName) const;
    bool VoicePlayFinsh(const std::string& moduleName, const std::string& name) const;
    void CheckAndSave(const std::string& mod, int index, const std::string& voiceName, int charSn,
                      int type);

    const std::map<std::string, ModuleVoices>& voiceByMould() const { return _voiceByMouldList; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    std::map<std::string, ModuleVoices> _voiceByMouldList;
};

}  // namespace client
