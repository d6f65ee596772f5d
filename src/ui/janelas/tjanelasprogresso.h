#pragma once

#include "link/portas.h"

#include <QObject>
#include <QPointer>
#include <functional>

class IRelogio;
class QWidget;
class TJanelaTransferencia;
class TTComunicacao;
class TTFrmDownload;
class TTfrmUpload;

// The progress port with real windows: creates the download or upload window when
// a list starts, advances it per confirmed item and frees it when it closes (by
// itself, by "Cancelar" or by the controller after a failure). A window that has
// closed is no longer "aberta", so the controller and the command sets can tell.
class TJanelasProgresso : public QObject, public IPortaProgresso
{
    Q_OBJECT
public:
    explicit TJanelasProgresso(TTComunicacao* comunicacao, IRelogio& relogio, QWidget* pai = nullptr);
    ~TJanelasProgresso() override;

    // The window a transfer's window belongs to (the editor that started it),
    // asked when the window opens; null or no answer: `pai`. That window is
    // brought to the front again when the transfer's window closes.
    void setDono(std::function<QWidget*()> dono) { fDono = std::move(dono); }

    // Opens (or reuses) the window with the bar at 0 of `total`; total < 0 hides the bar.
    void abre(TJanelaProgresso janela, int total) override;
    // One more item confirmed: one step, or straight to `posicao` when that is further.
    void avanca(TJanelaProgresso janela, int posicao) override;
    void fecha(TJanelaProgresso janela) override;
    bool aberta(TJanelaProgresso janela) const override;

    // The last item was confirmed: the window closes one second later, still
    // painting and answering meanwhile.
    void fechaAposUmSegundo(TJanelaProgresso janela);

    TJanelaTransferencia* janela(TJanelaProgresso janela) const;
    TTFrmDownload* frmDownload() const;
    TTfrmUpload* frmUpload() const;

private:
    TTComunicacao* fComunicacao;
    IRelogio& fRelogio;
    QPointer<QWidget> fPai;
    std::function<QWidget*()> fDono;
    QPointer<TJanelaTransferencia> fJanelas[2];
};
