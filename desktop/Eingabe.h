// The modal input dialog: a prompt, an edit field, "OK" and "Abbruch". It cannot be
// cancelled: Abbruch, Esc or any other way of closing it without OK ends the program.
// Ask lays it out for each question; it keeps its controls' sizes between.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

// Designed client area and controls [pixels]; the vertical places and heights never change.
constexpr int DesignedClientWidth = 336;
constexpr int ClientHeight = 167;
constexpr int LabelTop = 24;
constexpr int EditLeft = 108, EditTop = 65, EditWidth = 121, EditHeight = 21;
constexpr int ButtonTop = 108, ButtonHeight = 29;
constexpr int OKBtnLeft = 56, OKBtnWidth = 81;
constexpr int EscBtnLeft = 208, EscBtnWidth = 89;

class TEingabeDialog : public QDialog {
    Q_OBJECT
public:
    // A child of the main window when that exists, so the window system keeps it in front.
    TEingabeDialog();
    ~TEingabeDialog() override;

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
    [[noreturn]] void EscBtnClick();
};

extern TEingabeDialog* EingabeDialog;

// Creates EingabeDialog unless it exists.
void CreateForm();

// The front end's Ask: lays the dialog out for prompt and preset (Windows-1252), centres it
// over the main window and returns the text confirmed with OK. The layout's pixels are the
// designed ones times the main window's zoom.
std::string Ask(const std::string& prompt, const std::string& preset);

} // namespace Eingabe
