#pragma once

#include <string>
#include <vector>

namespace engine {

struct DeviceProfile;
struct NetworkInterface;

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
    // The profile's "networkInterfaces" when it has them, else the host's
    // (getifaddrs), in the host's order.
    static std::vector<NetworkInterface> networkInterfaces();

  private:
    struct State;
    static State& state();
};

}  // namespace engine
