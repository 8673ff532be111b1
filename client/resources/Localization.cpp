/*
 * Chooses the client's language and serves its texts by identifier. Init reads the language table,
 * settles AppConst::lngType if it is still 0, takes the layout flags from that language's row and
 * then fills the text map from two tables. Get looks texts up in that map and fills placeholders.
 * The state is class-wide, and SetLanguage changes only the language number, so new texts and
 * flags need a Reload.
 */
#include "client/resources/Localization.h"

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "client/resources/TableHandler.h"
#include "engine/base/ParseNumber.h"
#include "engine/platform/Application.h"

namespace client {

namespace {

constexpr const char* kLanguageTable = "LocalizationConfig";
constexpr const char* kChoiceFile = "localization.txt";
constexpr const char* kChoiceKey = "CurrLanguage";
// Columns of the language table, counted from 0. The last two hold flags that are on only when the
// cell is exactly "1".
constexpr int kLanguageColumn = 0;
constexpr int kSystemNameColumn = 5;
constexpr int kBestFitColumn = 6;
constexpr int kSpaceNewLineColumn = 7;

int ToInt(const std::string& text) {
    // Text that is not a number becomes 0, which here means no language chosen yet.
    return engine::ParseInt<int>(text).value_or(0);
}

// "\" followed by "n" in a table text stands for a line break.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone "\" at the end is copied as it is. There is no escape for the backslash itself:
        // "\", "\", "n" gives a backslash followed by a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void Localization::Init() {
    if (isInited) return;
    isInited = true;
    TableHandler languages;
    languages.OpenFormResmap(kLanguageTable);
    // Must come before ApplyLanguageFlags, which finds its row by the number chosen here. On a
    // Reload with a number already set, the choice is skipped.
    if (AppConst::lngType == 0) ChooseLanguage(languages);
    ApplyLanguageFlags(languages);
    // Filled aside and moved in at the end, so the old texts stay in place while the tables are
    // read. The first table wins where both have an identifier.
    std::map<std::string, std::string> texts;
    ReadTexts("localization", texts);
    ReadTexts("Localization", texts);
    _localization = std::move(texts);
}

void Localization::ChooseLanguage(const TableHandler& languages) {
    // SetLanguage refuses to work without this flag and uses _ini, so both are set up before it
    // can be called.
    _isMultiLanguage = true;
    _ini = std::make_unique<ConfigHandler>();
    _ini->Open(AppConst::configPath + kChoiceFile);
    AppConst::lngType = ToInt(_ini->ReadValue(kChoiceKey, "0"));
    if (AppConst::lngType != 0) return;
    const engine::SystemLanguage device = engine::Application::systemLanguage();
    if (device == engine::SystemLanguage::Chinese) {
        SetLanguage(1);
        return;
    }
    // If the device's name is in column 5 of a row with "3" in column 0, language 3 is chosen.
    // With no matching row the number stays 0 and nothing is stored, so a later Init or Reload
    // tries again.
    const std::string_view name = engine::SystemLanguageName(device);
    for (int record = 0; record < languages.GetRecordsNum(); ++record) {
        if (languages.Cell(record, kSystemNameColumn) == name) {
            SetLanguage(ToInt(languages.GetValue(record, kLanguageColumn)));
            return;
        }
    }
}

void Localization::ApplyLanguageFlags(const TableHandler& languages) {
    const std::string number = std::to_string(AppConst::lngType);
    for (int record = 0; record < languages.GetRecordsNum(); ++record) {
        // Compared as text, so a cell "01" does not match language 1. If no row matches, the flags
        // keep their earlier values.
        if (languages.Cell(record, kLanguageColumn) != number) continue;
        autoBestFit = languages.Cell(record, kBestFitColumn) == "1";
        spaceNewLine = languages.Cell(record, kSpaceNewLineColumn) == "1";
        return;
    }
}

void Localization::ReadTexts(const std::string& tableKey,
                             std::map<std::string, std::string>& texts) {
    TableHandler table;
    if (!table.OpenFormResmap(tableKey)) return;
    for (int record = 0; record < table.GetRecordsNum(); ++record) {
        std::string id = table.GetValue(record, 0);
        std::string text = WithLineBreaks(table.Cell(record, 1));
        if (texts.contains(id)) {
            Debugger::LogError("<Localization> 重复的文字表ID：" + id + "--" + text);
            continue;
        }
        texts.emplace(std::move(id), std::move(text));
    }
}

void Localization::Reload() {
    isInited = false;
    Init();
}

std::string Localization::Get(const std::string& id, const FormatArgs& args) {
    // Before the first Init the result is empty and nothing is logged, unlike an unknown
    // identifier.
    if (!_localization) return {};
    const auto it = _localization->find(id);
    if (it == _localization->end()) {
        Debugger::LogError("<Localization> 文本丢失，id = {0}", {id});
        return {};
    }
    // Without arguments the text skips formatting, so "{0}" or a single brace comes back as
    // written.
    if (args.empty()) return it->second;
    try {
        return CompositeFormat(it->second, args);
    } catch (const FormatError& e) {
        Debugger::LogError(std::string(e.what()) + "，字符串 = " + it->second +
                           "，替换个数 = " + std::to_string(args.size()));
        return it->second;
    }
}

void Localization::SetLanguage(int lngType) {
    if (!_isMultiLanguage) {
        Debugger::LogError(
            "<Localization> 当前语言配置不为多语言（Language==0），无法设置当前语言。");
        return;
    }
    AppConst::lngType = lngType;
    _ini->WriteValue(kChoiceKey, lngType);
}

// AppConst::lngType is not touched. While it is not 0 the next Init skips ChooseLanguage, so a
// test that wants the choice made again must also set it to 0.
void Localization::Reset() {
    isInited = false;
    autoBestFit = false;
    spaceNewLine = false;
    _localization.reset();
    _ini.reset();
    _isMultiLanguage = false;
}

}  // namespace client
