/*
 * Declares the status bar widget, which keeps the panel widths and the last status it was given
 * and paints them on demand.
 */
#pragma once

#include <QList>
#include <QWidget>

// A status bar of owner-drawn panels painted by TBarraDeStatusUtils.
class TBarraDeStatus : public QWidget
{
    Q_OBJECT
public:
    // larguras: one pixel width per panel, in order; their count is what quantidadePaineis
    // reports.
    explicit TBarraDeStatus(QList<int> larguras, QWidget* parent = nullptr);

    // The telephone is optional and empty by default.
    void setStatus(bool conectado, const QString& versaoFw, const QString& versaoHw,
                   const QString& telefone = QString());
    bool conectado() const { return fConectado; }
    // The same text the panel paints; indices other than 0, 2, 3 and 4 give an empty string.
    QString textoPainel(int painel) const;
    QRect retanguloPainel(int painel) const;
    int quantidadePaineis() const { return static_cast<int>(fLarguras.size()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<int> fLarguras;
    bool fConectado = false;
    QString fVersaoFw;
    QString fVersaoHw;
    QString fTelefone;
};
