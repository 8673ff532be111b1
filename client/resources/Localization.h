#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/base/CompositeFormat.h"
#include "client/base/ConfigHandler.h"

namespace client {

class TableHandler;

// Every text the client shows, by text identifier, in the current language
// (AppConst.lngType), with numbered placeholders filled on request.
// Class-wide; main thread.
class Localization {
  public:
    static inline bool isInited = false;
    static inline bool autoBestFit = false;
    static inline bool spaceNewLine = false;

    static void Init();
    // The texts read anew; a language already chosen stays chosen.
    static void Reload();
    static std::string Get(const std::string& id, const FormatArgs& args = {});
    static void SetLanguage(int lngType);
    static bool IsMultiLanguage() { return _isMultiLanguage; }

    // Back to the state before the first Init, for a new process in tests.
    static void Reset();

  private:
    static void ChooseLanguage(const TableHandler& languages);
    static void ApplyLanguageFlags(const TableHandler& languages);
    static void ReadTexts(const std::string& tableKey, std::map<std::string, std::string>& texts);

    static inline std::optional<std::map<std::string, std::string>> _localization;
    static inline std::unique_ptr<ConfigHandler> _ini;
    static inline bool _isMultiLanguage = false;
};

}  // namespace client
