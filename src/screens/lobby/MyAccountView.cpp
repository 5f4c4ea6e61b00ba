#include "screens/lobby/MyAccountView.h"

#include "ui/Widget.h"

namespace talemoot {

void MyAccountView::BuildView(ui::Widget&) {}

} // namespace talemoot
