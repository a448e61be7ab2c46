// The modal input dialog: a prompt, an edit field, "OK" and "Abbruch". It cannot be
// cancelled: Abbruch, Esc or any other way of closing it without OK ends the program.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

class TEingabeDialog : public QDialog {
    Q_OBJECT
public:
    TEingabeDialog();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* EscBtn = nullptr;

protected:
    bool event(QEvent* event) override;          // activation runs Naechster
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Naechster();
    void EscBtnClick();
};

extern TEingabeDialog* EingabeDialog;

// Creates EingabeDialog unless it exists.
void CreateForm();

} // namespace Eingabe
