#pragma once

class QApplication;

namespace vantorel {

// The theme, the logo as the application's icon, and what every control shares: the focus
// ring and the press ripple. The style itself knows no control, so the owner of the
// application puts them together here.
void setUpApplication(QApplication& application);

} // namespace vantorel
