#include "ui/platform/accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>

namespace tessaline {
namespace {

constexpr const char* kRoleProperty = "tessalineAccessibleRole";
constexpr const char* kPressSlot = "Press()";

class AccessibleControl : public QAccessibleWidget {
  public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && Pressable()) {
            QMetaObject::invokeMethod(widget(), "Press");
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    bool Pressable() const {
        return widget()->isEnabled() &&
               widget()->metaObject()->indexOfSlot(kPressSlot) >= 0;
    }
};

QAccessibleInterface* MakeAccessibleControl(const QString& /*class_name*/, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr) {
        return nullptr;
    }
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    return new AccessibleControl(control, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget& control, QAccessible::Role role) {
    control.setProperty(kRoleProperty, static_cast<int>(role));
}

void InstallAccessibleControls() {
    QAccessible::installFactory(&MakeAccessibleControl);
}

}  // namespace tessaline
