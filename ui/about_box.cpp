/*
 * Builds the about dialog as a fixed-size grid. The 32x32 icon spans both rows of the first
 * column, the name and version stack in the second column, and the default OK button sits top
 * right and accepts the dialog.
 */
#include "ui/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kvx::ui {

namespace {

QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

AboutBox::AboutBox(const QIcon& icon, const QString& name, const QString& version, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("バージョン情報"));

    QLabel* iconLabel = NamedLabel({}, "aboutIcon", this);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it, while
    // a long name or version still widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    layout->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(NamedLabel(name, "aboutName", this), 0, 1);
    layout->addWidget(NamedLabel(version, "aboutVersion", this), 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
}

}  // namespace kvx::ui
