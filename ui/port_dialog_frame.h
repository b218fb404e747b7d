// PortDialogFrame: what the three port dialogs share: the caption "接続ポート設定", the optional title text
// at the top (the settings utility shows its title there, the backup utility none), the group box
// "ポート選択" that holds each dialog's inputs, and the buttons "接続" (confirm) and "終了" (cancel).
//
// On "接続" the dialog stores its choice in the configuration file (store()) and closes with Accepted; the
// choice is then read with selection(). "終了" or closing the window rejects and stores nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/port_settings.h"

class QGridLayout;

namespace kvx::ui {

class PortDialogFrame : public QDialog {
    Q_OBJECT

  public:
    // The choice confirmed with "接続" (valid once the dialog was accepted).
    const PortSelection& selection() const { return selection_; }
    // True when "接続" could not write the choice to the configuration file (it holds for this run only).
    bool choiceUnsaved() const { return choiceUnsaved_; }

  protected:
    PortDialogFrame(platform::ProfileFile& settings, const QString& title, QWidget* parent);

    // The grid inside the group box, for the dialog's inputs.
    QGridLayout* inputs() const { return inputs_; }
    platform::ProfileFile& settings() const { return settings_; }
    // Called on "接続": writes the configuration and fills selection.
    virtual void store(PortSelection& selection) = 0;
    // store() reports each write's result here.
    void noteWrite(bool written) { choiceUnsaved_ = choiceUnsaved_ || !written; }

  private:
    void confirm();

    platform::ProfileFile& settings_;
    QGridLayout* inputs_;
    PortSelection selection_;
    bool choiceUnsaved_ = false;
};

}  // namespace kvx::ui
