#pragma once

#include "content/runtime_error.h"

#include <QString>

namespace kolbix::test {

// The number of the RuntimeError `call` throws, or 0 when it returns; the error's description
// goes to `description` when one is given.
template <typename Call> int errorOf(Call &&call, QString *description = nullptr)
{
    try {
        call();
    } catch (const RuntimeError &error) {
        if (description)
            *description = error.description;
        return error.number;
    }
    return 0;
}

} // namespace kolbix::test
