#pragma once

#include "imagem/tcomandosbase.h"
#include "condominio32/portascondominio32.h"

// The condominium-32 central's command set, for both the standard and the Lite
// model: log-in byte 1D or 2C, one 'q' for cabinet 0, reads and writes of the
// 32 KiB image with the finalizer item ending every write list.
class TComandosCondominio32 : public TComandosBase
{
public:
    TComandosCondominio32(TControle& controle, bool lite);
    ~TComandosCondominio32() override;

    static constexpr quint8 byteLogin = 0x1D;
    static constexpr quint8 byteLoginLite = 0x2C;
    static constexpr quint8 byteLogoff = 0xFF;

    void finalizar() override {}
    void conectar(int tentativas, const QString& senha) override;
    void respostaConfirmacao() override;
    void respostaEspera() override {}
    void respostaIdentificacao(const QByteArray& dados) override;
    void lerTudo() override;
    void lerPagina() override;
    void respostaLeitura(const QByteArray& dados) override;
    void solicitaNumeracaoFisica(int bastidor = 0) override;
    void respostaNumeracaoFisica(const QByteArray& dados) override;
    void gravarTudo() override;
    void gravarPagina() override;
    void debugMode(const QByteArray&) override {}
    void respostaTerminal(const QByteArray&) override {}
    void gravarDataHora() override {}
    void lerDataHora() override {}
    void respostaDataHora(const QByteArray&) override {}
    void resetar() override {}

    bool lite() const { return fLite; }

protected:
    IPortaMonitorEventos& monitorEventos() override { return TPortasCondominio32::monitor(); }

private:
    TModelo modelo() const { return fLite ? tmCondominio32Lite : tmCondominio32; }
    bool montaPagina(bool escrita);

    bool fLite;
};
