/*
 * Builds the initialise dialog: two radios in an exclusive button group with ids 0 and 1, a note,
 * and two buttons that accept or reject it. After exec() returns, the caller reads choice().
 */
#include "settings/app/initialise_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/app/dialog_parts.h"

namespace kvx::settings::shell {

InitialiseDialog::InitialiseDialog(QWidget* parent) : QDialog(parent), choices_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("initialiseDialog"));
    setWindowTitle(QStringLiteral("初期化"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const std::pair<const char*, const char*> radios[] = {{"工場出荷時へ初期化", "allRadio"},
                                                          {"接続情報以外を初期化", "partRadio"}};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[i].first), this);
        radio->setObjectName(QString::fromLatin1(radios[i].second));
        // Ids follow the array order, so choice() is 0 for the factory reset and 1 for keeping the
        // connection settings.
        choices_->addButton(radio, i);
        layout->addWidget(radio);
    }
    layout->addWidget(
        new QLabel(QStringLiteral("注意）初期化後、リブートし設定ユーティリティを終了します"), this));

    const auto buttons = AddButtonRow(
        layout, this,
        {{QStringLiteral("初期化"), "initialiseButton"}, {QStringLiteral("戻る"), "backButton"}});
    // "初期化" accepts even with no radio checked; choice() then gives -1.
    connect(buttons[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
}

// checkedId is -1 while no radio in the group is checked.
int InitialiseDialog::choice() const { return choices_->checkedId(); }

}  // namespace kvx::settings::shell
