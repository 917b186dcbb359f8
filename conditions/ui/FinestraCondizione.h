#pragma once
// What every condition window shares: a modal dialog whose condition frame
// is read-only while a developed system locks the forecast, and whose
// closing step runs however it closes (button, close box, Escape).

#include <QDialog>

class FinestraCondizione : public QDialog {
    Q_OBJECT
public:
    FinestraCondizione(const QString& nome, const QString& titolo, QWidget* parent = nullptr);

    // Every condition window reads the forecast up to the column length:
    // false, after telling the user, when the forecast is too short.
    static bool PuoAprire(QWidget* parent);

    QWidget* frameCondizione() const { return m_frame; }
    static bool solaLettura();

    void done(int r) override;

protected:
    void impostaFrameCondizione(QWidget* frame) { m_frame = frame; }
    // The last step of every load: the condition frame enabled unless locked.
    void applicaBlocco();
    // Sized to its contents, never narrower than its whole title, and
    // centred: once, when the load has set the title and hidden its cells.
    void centra();
    // The window's closing step; false keeps the window open.
    virtual bool Chiusura() { return true; }

    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_frame = nullptr;
    bool m_chiusa = false;
};
