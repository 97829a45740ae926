/*
 * Lets a screen reader meet a widget under a chosen role. SetAccessibleRole stores the role as a
 * dynamic property on the widget, and the factory registered with Qt reads it back when an
 * accessible interface is asked for. That interface adds the checked state and a press action,
 * which it carries out through a slot found by name.
 */
#include "ui/platform/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QMetaObject>

namespace tessaline {
namespace {

constexpr const char* kRoleProperty = "tessalineAccessibleRole";
constexpr const char* kPressSlot = "Press()";
constexpr const char* kClickSlot = "click()";

class AccessibleControl : public QAccessibleWidget {
  public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget());
            button != nullptr && button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        // The enabled state is tested again here, as it may have changed since the action names
        // were listed.
        if (action == pressAction() && Pressable()) {
            QMetaObject::invokeMethod(widget(), PressSlot().constData());
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    // The slot that presses the control: its own Press(), or a standard button's click().
    QByteArray PressSlot() const {
        // Press() is tried first, so it wins on a control that has both. indexOfSlot needs the
        // signature with its parentheses but invokeMethod the bare name, so "Press()" loses two
        // characters and becomes "Press".
        for (const char* slot : {kPressSlot, kClickSlot}) {
            if (widget()->metaObject()->indexOfSlot(slot) >= 0) {
                return QByteArray(slot).chopped(2);
            }
        }
        return QByteArray();
    }

    bool Pressable() const { return widget()->isEnabled() && !PressSlot().isEmpty(); }
};

QAccessibleInterface* MakeAccessibleControl(const QString& /*class_name*/, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr) {
        return nullptr;
    }
    const QVariant role = control->property(kRoleProperty);
    // Returning nullptr declines a widget that was given no role and leaves it to Qt's other
    // factories.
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
