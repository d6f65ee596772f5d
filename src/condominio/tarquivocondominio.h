#pragma once

#include "condominio/te2promcondominio.h"
#include "imagem/tarquivoprogramacao.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Programming files of one cabinet: the raw 295232-byte image, nothing before
// or after it. The file carries no cabinet number; only its name may tell.
namespace TArquivoCondominio {

inline constexpr const char* produto = "TRVN";

TFormatoArquivo formato();

// "Bastidor Principal " for cabinet 0, "Bastidor N " for the others, empty
// when the central has no further cabinet.
QString rotuloBastidor(int bastidor, int qtdeBastidores);
// Client name, product id, cabinet label without blanks, "_v", database
// version, ".txt"; safe for the file system whatever the image holds.
QString nomeSugerido(const QString& cliente, const TE2PromCondominio& e2prom, int bastidor, int qtdeBastidores);
// The cabinet a file name says it holds (its last "BastidorPrincipal" or
// "BastidorN" in the name itself, not the folder), or nothing.
std::optional<int> bastidorDoNome(const QString& caminho);

enum class TCarga { Ok, Recusado };
// Loads a file's bytes into the working image as "Abrir" does: the product must
// be "TRVN" and, when versaoConectada is not empty, the database version must
// match. A refused file leaves the working image exactly as it was.
TCarga carrega(TE2PromCondominio& e2prom, const QByteArray& dados, const QString& versaoConectada);

} // namespace TArquivoCondominio
