#pragma once

#include "pabx/paginas/tbufferstatuspabx.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <memory>

class IRelogio;
class ITemporizador;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TBarraDeStatus;

// The PABX status monitor: a panel per extension and per trunk, coloured or
// blinking after the status events the PABX sends while the event flow is on.
class TTFrmCTIPABX : public QDialog
{
    Q_OBJECT
public:
    static const QColor corVermelho;   // 0x0000FF
    static const QColor corRamal;      // sky blue 0xF0CAA6, idle extension
    static const QColor corTronco;     // inactive caption, idle trunk

    explicit TTFrmCTIPABX(IRelogio& relogio, QWidget* parent = nullptr);
    ~TTFrmCTIPABX() override;

    // Makes the extension panels from the PABX state, shows the trunks present
    // and fills the status bar. The caller then shows the window.
    void mostraFrm();
    // Queues a whole 'h' payload; the events are applied 500 ms later.
    void rxStatusRamaisTronco(const QByteArray& payload);
    void atualizaStatusRamaisTronco(const TEventoStatusPabx& evento);
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw,
                               const QString& telefone);

    // Every panel (extensions, then trunks).
    QList<QFrame*> paineis() const;
    QFrame* painel(const QString& nome) const;
    static QColor cor(const QFrame* painel);
    static QString legenda(const QFrame* painel);
    bool ehPainelRamal(const QFrame* painel) const;
    QStringList listaRamalPisca() const { return fListaRamalPisca; }
    int ultimoStatusRx() const { return fUltimoStatusRx; } // -1 while none matched
    TBarraDeStatus* barraDeStatus() const { return fStatusBar; }
    QLabel* image1() const { return fImage1; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tmrRingTimer();
    void tmrRxEventosTimer();
    void exibeTroncos();
    void aplicaStatus(int numero, quint8 status);
    void comecaPiscar(int numero);
    void paraPiscar(int numero);
    void pinta(QFrame* painel, const QColor& c);
    QColor corOciosa(const QFrame* painel) const;
    static void setLegenda(QFrame* painel, const QString& texto);
    QFrame* novoPainel(const QString& nome, QWidget* pai, const QColor& c, const QString& texto);

    QScrollArea* fScroll;
    QWidget* fConteudo;
    QFrame* fPnl000;
    QList<QFrame*> fTroncos;
    QLabel* fImage1;
    QPlainTextEdit* fMemo;
    QPushButton* fBtnLimpa;
    TBarraDeStatus* fStatusBar;
    std::unique_ptr<ITemporizador> fTmrRing;
    std::unique_ptr<ITemporizador> fTmrRxEventos;
    QMap<QString, QString> fStatus;
    QStringList fListaRamalPisca;
    int fUltimoStatusRx = -1;
    TBufferStatusPabx fBufferStatus;
};
