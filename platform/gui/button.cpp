#include "platform/gui/button.h"

#include <cassert>

#include "platform/gui/application.h"

namespace platform {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Enter presses the button while it has the focus, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        assert(Application != nullptr);
        Application->Dispatch(OnClick, this);
    });
}

}  // namespace platform
