/*
 * Implements the sheet. The constructor makes one empty holder tab per page plan. exec() loads the
 * area, fills the holders through the page maker, adds the buttons and opens. visit() fills a page
 * the first time it is shown; accept() saves visited pages and runs the checks across pages;
 * done() stores once after an OK close. pages_ holds pointers, indexed like plan_.pages, to pages
 * the tab holders own.
 */
#include "settings/pages/settings_sheet.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/pages/page_help.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/window_title.h"
#include "ui/dialog_units.h"
#include "ui/messages.h"

namespace kvx::settings {

namespace {

// The size a sheet opens with at least, in dialog units.
constexpr int kSheetWidthUnits = 250;
constexpr int kSheetHeightUnits = 235;

// Relabels one of the box's standard buttons, which keeps its role, so accepted, rejected and
// helpRequested still fire.
QPushButton* Labelled(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which, const QString& text,
                      const char* name) {
    QPushButton* button = buttons->button(which);
    button->setText(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

SettingsSheet::SettingsSheet(SheetPlan plan, SheetDevice device, PageMaker makePage, QWidget* parent)
    : QDialog(parent), plan_(std::move(plan)), device_(std::move(device)), makePage_(std::move(makePage)) {
    setObjectName(QString::fromStdString(plan_.className));
    setWindowTitle(QString::fromStdString(plan_.title));
    setModal(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pageTabs"));
    tabs_->setAccessibleName(QStringLiteral("ページ"));
    tabs_->setUsesScrollButtons(false);  // every tab in sight: the sheet is as wide as its tab row
    for (const PagePlan& page : plan_.pages) {
        auto* holder = new QWidget(tabs_);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        tabs_->addTab(holder, QString::fromStdString(page.tab));
    }
    // The pointers stay null until makePages, so page() gives nullptr before exec().
    pages_.assign(plan_.pages.size(), nullptr);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 calls help() directly and leaves closeReason_ as it was, unlike the ヘルプ button.
    connect(f1, &QShortcut::activated, this, &SettingsSheet::help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
}

int SettingsSheet::pageCount() const { return static_cast<int>(pages_.size()); }

SettingsPage* SettingsSheet::page(int index) const {
    // Any index out of range, including -1 from an empty tab widget, gives nullptr.
    return index >= 0 && index < pageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int SettingsSheet::currentPageIndex() const { return tabs_->currentIndex(); }

void SettingsSheet::showPage(int index) {
    // Visiting first fills the page before it becomes current, so the currentChanged handler then
    // finds it initialised and does nothing.
    visit(index);
    tabs_->setCurrentIndex(index);
}

int SettingsSheet::exec() {
    // Returns before any page or button is made, so okButton_ stays null.
    if (!LoadBehindWait(parentWidget(), device_)) return Rejected;
    makePages();
    makeButtons();
    // Visited by hand, because currentChanged is connected only on the next line.
    visit(tabs_->currentIndex());
    connect(tabs_, &QTabWidget::currentChanged, this, &SettingsSheet::visit);
    const ui::DialogUnits units(font());
    // Opens at no less than 250 by 235 dialog units, and larger when the pages need it.
    resize(sizeHint().expandedTo(units.size(kSheetWidthUnits, kSheetHeightUnits)));
    ShowWholeTitle(*this);
    okButton_->setFocus();
    return QDialog::exec();
}

void SettingsSheet::makePages() {
    for (int index = 0; index < pageCount(); ++index) {
        // Pages already made are skipped, so a repeat call makes only the missing ones.
        if (pages_[static_cast<std::size_t>(index)]) continue;
        std::unique_ptr<SettingsPage> made = makePage_(plan_.pages[static_cast<std::size_t>(index)]);
        if (!made) continue;  // a plan without a page class leaves its tab empty
        // Adding the page to the holder's layout parents it to the holder; pages_ keeps only the
        // pointer.
        SettingsPage* page = made.release();
        tabs_->widget(index)->layout()->addWidget(page);
        pages_[static_cast<std::size_t>(index)] = page;
        page->show();
    }
}

void SettingsSheet::makeButtons() {
    // Made after the pages: a widget joins the window's Tab order at its end, so Tab runs from the page row
    // through the shown page to the buttons.
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Horizontal, this);
    okButton_ = Labelled(buttons, QDialogButtonBox::Ok, QStringLiteral("更新"), "okButton");
    Labelled(buttons, QDialogButtonBox::Cancel, QStringLiteral("戻る"), "cancelButton");
    Labelled(buttons, QDialogButtonBox::Help, QStringLiteral("ヘルプ"), "helpButton");
    okButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsSheet::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        // Only this button sets closeReason 2.
        closeReason_ = 2;
        help();
    });
    layout()->addWidget(buttons);
}

void SettingsSheet::visit(int index) {
    SettingsPage* page = this->page(index);
    // Missing pages and pages already filled are left alone, so each page is filled at most once.
    if (!page || page->pageInitialised()) return;
    page->fillControls();
    // Laid out now, not when the event loop next runs: the page is usable as soon as it is visited.
    tabs_->widget(index)->layout()->activate();
    // Before the window shows, exec() sizes it itself, so only later visits grow it.
    if (isVisible()) growToFit();
}

void SettingsSheet::growToFit() {
    // The sheet's layout keeps the size its pages had before this one was made; ask it afresh.
    if (QLayout* own = layout()) own->invalidate();
    const QSize wanted = sizeHint();
    // Only grows: a page smaller than the current size never shrinks the window.
    if (wanted.width() > width() || wanted.height() > height()) resize(size().expandedTo(wanted));
}

void SettingsSheet::accept() {
    CopyPart(deviceRecord(), workRecord(), device_.part);
    // Set before saving, so a failed attempt still reports 1 until the window is closed another
    // way.
    closeReason_ = 1;
    int firstFailed = -1;
    // Every visited page is saved even after one fails, so each shows its own message; with save
    // order 2, 0, 1 and pages 0 and 2 failing, page 2 is brought forward.
    for (const int i : SaveOrder(plan_)) {
        SettingsPage* visited = page(i);
        // Pages never visited were never filled, so they are not saved.
        const bool failed = visited && visited->pageInitialised() && visited->savePage() != 0;
        if (failed && firstFailed < 0) firstFailed = i;
    }
    if (firstFailed >= 0) {
        CopyPart(workRecord(), deviceRecord(), device_.part);
        tabs_->setCurrentIndex(firstFailed);
        // firstFailed came from a non-null page, so this call always has a page.
        page(firstFailed)->focusFailedControl();
        return;
    }
    // Runs only after every page has passed, over workRecord as the pages left it.
    const PageCheck across = CheckAcrossPages(plan_, workRecord());
    if (across.errorCount != 0) {
        CopyPart(workRecord(), deviceRecord(), device_.part);
        ui::showMessage(this, ProductTitle(), QString::fromStdString(across.message));
        return;
    }
    // QDialog::accept ends in done(), which stores.
    QDialog::accept();
}

void SettingsSheet::reject() {
    closeReason_ = 0;
    QDialog::reject();
}

void SettingsSheet::done(int result) {
    QDialog::done(result);
    // Only an OK close stores, and stored_ keeps a second done() from storing again.
    if (closeReason_ != 1 || stored_) return;
    stored_ = true;
    // Runs after the dialog has closed, so the waiting window is placed over the parent.
    StoreBehindWait(parentWidget(), device_);
}

// Help follows the tab currently shown.
void SettingsSheet::help() { ShowHelp(this, HelpContext(plan_, currentPageIndex())); }

}  // namespace kvx::settings
