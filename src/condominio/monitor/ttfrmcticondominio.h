#pragma once

#include "condominio/paginas/tstatuscondominio.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class IRelogio;
class ITemporizador;
class QFrame;
class QScrollArea;
class QTabWidget;
class TBarraDeStatus;

// What the monitor shows, taken from the connected central when it opens. A
// single-cabinet central passes cabinet 0 only and the presence text "0000".
struct TDadosMonitorCondominio
{
    static constexpr int bastidores = 5;
    QString strBastidores = QStringLiteral("0000");
    int bastidorAtual = 0;
    std::array<QStringList, bastidores> ramais;  // "<flex>-<physical>" per extension
    std::array<QStringList, bastidores> troncos; // physical numbers
    QString versaoFw;
    QString versaoHw;
    // The editor is open: 16 panels per column (4 otherwise).
    bool editorAberto = false;
};

// "Monitor de status da TRIVANO": a page per cabinet with a panel per extension
// and trunk, coloured and blinking after the status events of the central.
class TTFrmCTICondominio : public QDialog
{
    Q_OBJECT
public:
    static const QColor corVermelho; // 255
    static const QColor corAzul;     // sky blue 15780518
    static const QColor corTronco;   // inactive caption

    TTFrmCTICondominio(IRelogio& relogio, TDadosMonitorCondominio dados, QWidget* parent = nullptr);
    ~TTFrmCTICondominio() override;

    // Builds the panels of every present cabinet and fills the status bar; the
    // caller then shows the window.
    void mostraFrm();
    // Queues a whole 'h' payload; it is applied 500 ms later.
    void rxStatusRamaisTronco(const QByteArray& payload);
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw,
                               const QString& telefone);

    QFrame* painel(int bastidor, int n) const;
    QList<QFrame*> paineis(int bastidor) const;
    static QColor cor(const QFrame* painel);
    static QString texto(const QFrame* painel);
    QTabWidget* paginas() const { return fPaginas; }
    TBarraDeStatus* barraDeStatus() const { return fStatusBar; }
    const TStatusCondominio& status() const { return fEstado; }

private:
    void constroiBastidor(int c);
    void tmrRxEventosTimer();
    void tmrRingTimer();
    void pgcRamaisTroncosBastChange(int indice);
    static void pinta(QFrame* painel, const QColor& c);
    static void setTexto(QFrame* painel, const QString& texto);

    TDadosMonitorCondominio fDados;
    QTabWidget* fPaginas;
    std::array<QWidget*, TDadosMonitorCondominio::bastidores> fConteudo{};
    std::array<QFrame*, TDadosMonitorCondominio::bastidores> fModelo{};
    TBarraDeStatus* fStatusBar;
    std::unique_ptr<ITemporizador> fTmrRing;
    std::unique_ptr<ITemporizador> fTmrRxEventos;
    QMap<QString, QString> fStatus;
    TStatusCondominio fEstado;
};

// Opens the monitor over a window without blocking (window-modal) and runs
// `aoFechar` once when it closes or is freed; one monitor at a time.
class TJanelaMonitorCondominio
{
public:
    explicit TJanelaMonitorCondominio(IRelogio* relogio = nullptr) : fRelogio(relogio) {}
    ~TJanelaMonitorCondominio();
    bool existe() const { return !fJanela.isNull(); }
    bool visivel() const;
    void abre(QWidget* pai, const TDadosMonitorCondominio& dados, std::function<void()> aoFechar);
    void rxStatusRamaisTronco(const QByteArray& payload);
    void fecha();
    TTFrmCTICondominio* janela() const { return fJanela; }
    void setRelogio(IRelogio* relogio) { fRelogio = relogio; }

private:
    IRelogio* fRelogio;
    QPointer<TTFrmCTICondominio> fJanela;
};
