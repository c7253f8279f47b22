// What a step borrowed comes back however the step ends, and only when it has to.

#include "db/scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using karvo::ScopeExit;

// Runs one step per table row, with a guard that clears the flag the step has set, and reads the
// flag once the step has ended.
TEST(ScopeExit, PutsBackOnReturnAndOnThrowButNotWhenDismissed)
{
    struct Case {
        const char* name;
        bool fail;
        bool dismiss;
        bool restored;
    };
    const Case cases[] = {
        {"normal end", false, false, true},
        {"exception", true, false, true},
        {"dismissed", false, true, false},
    };
    for (const Case& c : cases) {
        bool busy = false;
        auto step = [&] {
            busy = true;
            ScopeExit reset([&] { busy = false; });
            if (c.fail)
                throw std::runtime_error("falhou");
            if (c.dismiss)
                reset.dismiss();
        };
        if (c.fail)
            EXPECT_THROW(step(), std::runtime_error) << c.name;
        else
            step();
        // In the dismissed row the flag is still true, so !busy is false and equals restored.
        EXPECT_EQ(!busy, c.restored) << c.name;
    }
}
