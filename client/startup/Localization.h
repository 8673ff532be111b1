#pragma once

namespace client {

// The client's texts in the current language. Still empty.
class Localization {
  public:
    static void Init();
    // Reads the texts again after the content was updated.
    static void Reload();
};

}  // namespace client
