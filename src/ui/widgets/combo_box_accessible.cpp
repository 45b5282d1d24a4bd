/*
 * Installs, once per process, an accessibility factory that serves every DBComboBox with an
 * interface of its own: the box's accessible name, when one is set, is its Name, and its current
 * text is its Value. Any other object gets nullptr from the factory, so Qt gives it its usual
 * interface.
 */
#include "ui/widgets/combo_box_accessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <mutex>

#include "ui/widgets/db_combo_box.h"

namespace {

class NamedComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    const auto* box = static_cast<const QComboBox*>(widget());
    if (t == QAccessible::Name && !box->accessibleName().isEmpty()) return box->accessibleName();
    // Without an accessible name, the shown text also serves as the name.
    if (t == QAccessible::Name || t == QAccessible::Value) return box->currentText();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* NamedComboBoxFactory(const QString&, QObject* object) {
  if (auto* box = qobject_cast<DBComboBox*>(object)) return new NamedComboBoxAccessible(box);
  return nullptr;
}

}  // namespace

void UseNamedComboBoxAccessibility() {
  // The toolkit keeps its list of interface factories for the whole process.
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(NamedComboBoxFactory); });
}
