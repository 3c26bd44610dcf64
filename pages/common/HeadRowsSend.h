// Sends a settings head with its per-port (or per-slot) rows to every
// selected device; a device whose model has another row count refuses it.
#pragma once

#include "pages/common/PageHelpers.h"

namespace Pages {

template <class S, class Head, class Row>
int SendHeadRowsToSelected(TModuleCallback& shell, const Head& head, const Row* rows, int count)
{
    return StartOnDevices(
        TargetDevices(shell),
        [&head, rows, count] {
            auto session = std::make_unique<S>();
            session->SetData(head, rows, count);
            return session;
        },
        nullptr);
}

} // namespace Pages
