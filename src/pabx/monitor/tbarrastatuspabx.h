#pragma once

#include <QList>
#include <QWidget>

// Status bar of the PABX windows: owner-drawn panels in the main window's look
// (0 connection text, 1 plug picture, 2 firmware version, 3 database version,
// 4 telephone of the last status event).
class TBarraStatusPabx : public QWidget
{
    Q_OBJECT
public:
    explicit TBarraStatusPabx(QList<int> larguras, QWidget* parent = nullptr);

    void setStatus(bool conectado, const QString& versaoFw, const QString& versaoHw,
                   const QString& telefone = QString());
    bool conectado() const { return fConectado; }
    QString textoPainel(int painel) const;
    QRect retanguloPainel(int painel) const;
    int larguraPainel(int painel) const;

    static QString textoPainel(int painel, bool conectado, const QString& versaoFw, const QString& versaoHw,
                               const QString& telefone);
    // "132" -> "1.3.2".
    static QString versaoComPontos(const QString& versao);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<int> fLarguras;
    bool fConectado = false;
    QString fVersaoFw, fVersaoHw, fTelefone;
};
