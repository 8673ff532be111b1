#include "engine/reflect/Description.h"

#include <algorithm>
#include <stdexcept>

namespace engine::reflect {

namespace {

struct Storage {
    std::vector<std::unique_ptr<Description>> all;
    std::string currentModule;
};

Storage& Store() {
    static Storage storage;
    return storage;
}

}  // namespace

Description& Descriptions::Add(std::unique_ptr<Description> description) {
    Storage& s = Store();
    description->SetModule(s.currentModule);
    auto same = std::find_if(s.all.begin(), s.all.end(),
                             [&](const auto& d) { return d->type() == description->type(); });
    if (same != s.all.end()) {
        *same = std::move(description);
        return **same;
    }
    s.all.push_back(std::move(description));
    return *s.all.back();
}

const Description* Descriptions::Find(std::type_index type) {
    for (const auto& d : Store().all) {
        if (d->type() == type) return d.get();
    }
    return nullptr;
}

const std::vector<std::unique_ptr<Description>>& Descriptions::All() {
    return Store().all;
}

void Descriptions::SetCurrentModule(std::string_view module) {
    Store().currentModule = std::string(module);
}

void Replay::Bind(std::type_index type) {
    if (const Description* d = Descriptions::Find(type)) Bind(*d);
}

void Replay::Bind(const Description& description) {
    if (std::find(bound_.begin(), bound_.end(), &description) != bound_.end()) return;
    if (std::find(binding_.begin(), binding_.end(), &description) != binding_.end())
        throw std::logic_error("class " + description.name() + " needs itself");
    binding_.push_back(&description);
    for (std::type_index need : description.needs()) Bind(need);
    binding_.pop_back();
    if (Has(description.use(), Use::Scripted)) description.BindTo(vm_);
    bound_.push_back(&description);
}

}  // namespace engine::reflect
