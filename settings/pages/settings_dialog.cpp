/*
 * Implements the stand-alone dialog cycle. The constructor builds the button row and wires help;
 * run() loads, fills and executes; update() saves, stores and closes. PlanDialog supplies fill and
 * save from a single PlanPage. buttonRow_ starts without a parent, and the buttons appear only
 * once a subclass passes its layout to addDialogButtons.
 */
#include "settings/pages/settings_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "settings/engine/settings_record.h"
#include "settings/pages/page_help.h"
#include "settings/pages/plan_page.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/window_title.h"
#include "ui/messages.h"

namespace kvx::settings {

namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Enter triggers only the explicit default, 更新, rather than whichever
    // button has the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

SettingsDialog::SettingsDialog(SheetDevice device, int helpContext, QWidget* parent)
    : QDialog(parent), device_(std::move(device)), helpContext_(helpContext), buttonRow_(new QHBoxLayout) {
    // Removes the title bar's question-mark button; help is reached through ヘルプ and F1.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buttonRow_->addStretch(1);
    QPushButton* update = Button(QStringLiteral("更新"), "updateButton", this);
    QPushButton* back = Button(QStringLiteral("戻る"), "backButton", this);
    QPushButton* help = Button(QStringLiteral("ヘルプ"), "helpButton", this);
    update->setDefault(true);
    for (QPushButton* button : {update, back, help}) buttonRow_->addWidget(button);
    connect(update, &QPushButton::clicked, this, &SettingsDialog::update);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this, helpContext_); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelp(this, helpContext_); });
}

int SettingsDialog::run() {
    // A failed load returns before fill(), so the controls are never filled.
    if (!LoadBehindWait(parentWidget(), device_)) return QDialog::Rejected;
    fill();
    ShowWholeTitle(*this);
    return exec();
}

int SettingsDialog::store() { return device_.store(); }

void SettingsDialog::addDialogButtons(QBoxLayout* layout) {
    // The row is added only while it has no parent, so a second call does nothing.
    if (!buttonRow_->parent()) layout->addLayout(buttonRow_);
}

QPushButton* SettingsDialog::addExtraButton(const QString& text, const char* name, std::function<bool()> action) {
    QPushButton* button = Button(text, name, this);
    // Extra buttons stand after the stretch, before "更新", in the order they were added.
    buttonRow_->insertWidget(1 + extraCount_++, button);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // When the action returns false, the dialog stays open.
        if (action()) reject();
    });
    return button;
}

void SettingsDialog::showInputMessage(const std::string& text) {
    ui::showMessage(this, ProductTitle(), QString::fromStdString(text));
}

void SettingsDialog::update() {
    // deviceRecord's part first takes workRecord's values, so the restore after a failed save
    // returns workRecord to exactly what it held before this attempt.
    CopyPart(deviceRecord(), workRecord(), device_.part);
    if (!save()) {
        // Nothing of the failed attempt stays in workRecord: the next "更新" compares every edit again.
        CopyPart(workRecord(), deviceRecord(), device_.part);
        return;
    }
    // store() is virtual, and the lambda reaches a subclass's override.
    StoreBehindWait(this, {device_.part, device_.load, [this] { return store(); }});
    // Closes whatever the store returned, so a write error still ends the dialog as Accepted.
    accept();
}

PlanDialog::PlanDialog(PagePlan plan, const PageLayout& layout, SheetDevice device, int helpContext,
                       QWidget* parent, const QString& title)
    : SettingsDialog(std::move(device), helpContext, parent) {
    setObjectName(QString::fromStdString(plan.className));
    // An empty title falls back to the plan's tab caption.
    setWindowTitle(title.isEmpty() ? QString::fromStdString(plan.tab) : title);
    page_ = new PlanPage(std::move(plan), layout, this);
    page_->setObjectName(QStringLiteral("dialogPage"));
    auto* box = new QVBoxLayout(this);
    // The dialog takes exactly its contents' size hint and cannot be resized.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(page_);
    addDialogButtons(box);
}

void PlanDialog::fill() { page_->fillControls(); }

// savePage returns the error count, so 0 means every value passed.
bool PlanDialog::save() { return page_->savePage() == 0; }

}  // namespace kvx::settings
