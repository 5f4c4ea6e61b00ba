#pragma once

#include "engine/Scene.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace talemoot::testing {

// The details panel of the scene with its tree under a host of its own, shown.
class DetailsPanel {
public:
    explicit DetailsPanel(engine::Scene& scene)
        : view{scene.Create<DetailsView>()} {
        view.AttachView(*host);
    }

    // The row's value, or "(no row)".
    std::string Row(std::string_view key) const {
        const DetailRow* row = view.GetRow(key);
        return row ? row->Value() : "(no row)";
    }
    DetailRow& RowOf(std::string_view key) const { return *view.GetRow(key); }

    std::unique_ptr<ui::Widget> host = std::make_unique<ui::Widget>();
    DetailsView& view;
};

} // namespace talemoot::testing
