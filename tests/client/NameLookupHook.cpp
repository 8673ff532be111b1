#include <dlfcn.h>
#include <netdb.h>

#include <string>

#include "tests/support/NameLookups.h"

// This program's own getaddrinfo stands in front of the C library's (and a
// sanitizer's weak one), so tests can watch the lookups of the code under test.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** res) {
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!node) return real(node, service, hints, res);
    const std::string name = test_support::NameLookups::Ask(node);
    return real(name.c_str(), service, hints, res);
}
