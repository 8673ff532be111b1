#pragma once

#include <string>

namespace engine {

struct DeviceProfile;

// Hardware and operating-system facts, from the device profile.
class SystemInfo {
  public:
    static void Init(const DeviceProfile& profile);
    // The facts of a default profile.
    static void Reset();

    static std::string deviceModel();
    static std::string operatingSystem();
    static int systemMemorySize();  // MB
    static int processorCount();
    static int processorFrequency();  // MHz
    static std::string deviceUniqueIdentifier();
    static int pointerSize();  // bytes: 4 or 8

  private:
    struct State;
    static State& state();
};

}  // namespace engine
