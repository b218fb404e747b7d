// WhenShown: acts on a window as soon as it is shown, which is how a test answers a modal dialog that the
// code under test opens with exec(). The action runs from the dialog's own event loop (queued after the
// show), so it may click a button that ends that loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace kvx::testing {

class WhenShown final : public QObject {
    Q_OBJECT

  public:
    // Watches for windows whose objectName is name, for as long as this object lives.
    WhenShown(QString name, std::function<void(QWidget*)> action);
    ~WhenShown() override;

    int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString name_;
    std::function<void(QWidget*)> action_;
    int count_ = 0;
};

// Clicks the child button with the given objectName (an action for WhenShown).
std::function<void(QWidget*)> ClickButton(const QString& buttonName);

}  // namespace kvx::testing
