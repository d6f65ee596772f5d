#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "modelos/ttextoprogramacao.h"
#include "tclicomum.h"

using namespace TCliComum;

// comparar (and gravar --somente-diferencas): the central's whole image is
// read, compared field by field with the file, the differing items sent and
// read back.
void TCliRozavorovir::comparar() { iniciaDiferencas(); }

void TCliRozavorovir::iniciaDiferencas()
{
    const int b = qMax(fOpcoes.bastidor, 0);
    if (!fModelo->camposComparaveis) {
        falha(QStringLiteral("A comparação com a central não está disponível para o modelo %1.").arg(fModelo->nome));
        return;
    }
    if (fModelo->comBastidores) {
        if (!fModelo->bastidores().contains(b)) {
            falha(QStringLiteral("O bastidor %1 não está presente na central.").arg(b));
            return;
        }
        if (!fModelo->selecionaBastidor(b) || !versaoCompativel(fModelo->modelo, true))
            return;
    }
    // A text goes over the central's own image once it is read; one of another
    // database version is refused before the read.
    if (!fTexto.isEmpty()) {
        const TFormatoArquivo& f = fModelo->arquivo;
        QByteArray base = fModelo->imagemFabrica(b);
        const QString versao = fModelo->versaoBaseDados();
        for (int i = 0; i < f.larguraVersao && i < versao.size(); ++i)
            base[f.offsetVersao + i] = char(versao.at(i).digitValue());
        if (const TTextoProgramacao::TImportacao r = TTextoProgramacao::importa(fTexto, &base); !r.ok()) {
            falha(QStringLiteral("%1: %2").arg(fOpcoes.arquivo, r.erro));
            return;
        }
        fFaseDif = TFaseDiferencas::LendoCentral;
        fControle->execute(tcLerTudo);
        return;
    }
    // Checked as the editor's "Abrir" does, against the connected central's version.
    if (TArquivoProgramacao::confere(fModelo->arquivo, fImagemArquivo, fModelo->versaoBaseDados(), &fImagemConferida)
        != TArquivoProgramacao::TResultado::Ok) {
        falha(msgArquivoRecusado);
        return;
    }
    fFaseDif = TFaseDiferencas::LendoCentral;
    fControle->execute(tcLerTudo);
}

void TCliRozavorovir::diferencasConcluidas(char comando)
{
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    fTotal = 0;
    const int b = qMax(fOpcoes.bastidor, 0);
    if (fFaseDif == TFaseDiferencas::LendoCentral && comando == 'd') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(true);
        fImagemCentral = fModelo->imagem(b);
        if (!fTexto.isEmpty()) {
            // The text's values over what the central holds: its version must be the central's.
            const TTextoProgramacao::TImportacao r = TTextoProgramacao::importa(fTexto, &fImagemCentral);
            if (!r.ok()) {
                falha(QStringLiteral("%1: %2").arg(fOpcoes.arquivo, r.erro));
                return;
            }
            fImagemConferida = r.imagem;
        }
        const QList<TCampoComparavel> campos = fModelo->camposComparaveis(b);
        fDiferencas = TComparacao::compara(campos, fImagemCentral, fImagemConferida);
        if (fOpcoes.comando == "comparar") {
            QString texto;
            for (const TDiferenca& d : fDiferencas)
                texto += TComparacao::linhaTexto(d) + QLatin1Char('\n');
            escreve(stdout, texto);
            encerra(fDiferencas.isEmpty() ? 0 : 3);
            return;
        }
        if (fDiferencas.isEmpty()) {
            escreve(stderr, QStringLiteral("Nenhuma diferença: nada a enviar.\n"));
            encerra(0);
            return;
        }
        // The same checks as a whole write, on the image the central will hold.
        fModelo->defineImagem(b, fImagemConferida);
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(false);
        if (!confereAntesDeGravar(b))
            return;
        for (const TDiferenca& d : fDiferencas)
            escreve(stdout, TComparacao::linhaTexto(d) + QLatin1Char('\n'));
        fFaseDif = TFaseDiferencas::Enviando;
        fControle->Comandos()->enviaItens('f', TComparacao::itensDeEnvio(fDiferencas, campos));
    } else if (fFaseDif == TFaseDiferencas::Enviando && comando == 'f') {
        // Read back into what the central held before, so that only the
        // answers can make a field equal to the file.
        fModelo->defineImagem(b, fImagemCentral);
        QList<QByteArray> itens;
        for (const TDiferenca& d : fDiferencas)
            itens += d.itensLeitura;
        fFaseDif = TFaseDiferencas::Relendo;
        fControle->Comandos()->enviaItens('d', itens);
    } else if (fFaseDif == TFaseDiferencas::Relendo && comando == 'd') {
        const QByteArray lida = fModelo->imagem(b);
        QStringList falhas;
        for (const TDiferenca& d : fDiferencas)
            if (lida.mid(d.endereco, d.largura) != fImagemConferida.mid(d.endereco, d.largura))
                falhas << TComparacao::linhaTexto(d);
        if (!falhas.isEmpty()) {
            falha(QStringLiteral("A central não ficou com %1 dos parâmetros enviados:\n%2")
                      .arg(falhas.size())
                      .arg(falhas.join(QLatin1Char('\n'))));
            return;
        }
        // The central now holds the file: the model's image follows it.
        fModelo->defineImagem(b, fImagemConferida);
        escreve(stderr, QStringLiteral("%1 parâmetro(s) enviado(s) e conferido(s).\n").arg(fDiferencas.size()));
        encerra(0);
    }
}
