// The initialise dialog (menu "初期化"): "工場出荷時へ初期化" (0) or "接続情報以外を初期化" (1), none chosen
// when it opens, the note that the device restarts and the utility ends, and the buttons "初期化" and "戻る".
//
// Object names: "initialiseDialog", "allRadio", "partRadio", "initialiseButton", "backButton".
#pragma once

#include <QDialog>

class QButtonGroup;

namespace kvx::settings::shell {

class InitialiseDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit InitialiseDialog(QWidget* parent);

    // 0, 1, or -1 when no button is chosen (InitialiseCommand treats it as 1).
    int choice() const;

  private:
    QButtonGroup* choices_;
};

}  // namespace kvx::settings::shell
