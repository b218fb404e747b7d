// AboutBox: the "バージョン情報" dialog of a program: its icon, its name, its version and an OK button.
// Object names: "aboutDialog", "aboutIcon", "aboutName", "aboutVersion", "okButton".
#pragma once

#include <QDialog>
#include <QIcon>

namespace kvx::ui {

class AboutBox final : public QDialog {
    Q_OBJECT

  public:
    AboutBox(const QIcon& icon, const QString& name, const QString& version, QWidget* parent = nullptr);
};

}  // namespace kvx::ui
