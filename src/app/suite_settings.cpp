/*
 * Parses the suite's shared settings file, a text of fixed-column lines, into a SuiteSettings.
 * ReadSuiteSettings loads the raw bytes and ParseSuiteSettings splits them into lines. It then
 * matches each line's first 48 characters against kSuiteSettingLabels. StoreSetting routes each
 * match: the server line goes to the server address, the screen-colour line to the colour, and
 * every other known line into the map of values, cut to a width chosen by its position.
 * LoadSuiteSettings is the entry point at start: it adds the user messages and treats a file
 * without the server line as giving no settings at all.
 */
#include "app/suite_settings.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/suite_paths.h"
#include "platform/text.h"

// A label's position in this array decides its stored width through SettingWidth, so inserting or
// reordering entries changes how long the values of every later label may be. Each entry is
// compared as raw text against exactly 48 characters of a line, dots and colon included, so an
// entry of any other length can never match.
const std::array<const char*, kSuiteSettingCount> kSuiteSettingLabels = {
    "IP DO SERVIDOR CENTRAL.........................:",  // 1
    "IP DA ESTACAO DO USUARIO.......................:",  // 2
    "IP DO BACKUP DO BD LOCAL (BKPPED)..............:",  // 3
    "IP DO BACKUP DO BD CENTRAL.....................:",  // 4
    "CAMINHO DO BACKUP MANUAL DO BD DO SISTEMA......:",  // 5
    "COR DE FUNDO DAS TELAS.........................:",  // 6
    "LOG DE ATIVIDADES..............................:",  // 7
    "TIT.COL 4 F.FARMACEUTICA..(Preco Min./% Lucro).:",  // 8
    "PADRAO PRECO MINIMO............................:",  // 9
    "BOTAO MANIPULACAO EM ABERTO/EFETUADA...........:",  // 10
    "MODELO DA REQUISICAO...........................:",  // 11
    "USAR F.C. NO PRECO DE VENDA....................:",  // 12
    "ATENDENTE OBRIGATORIO..........................:",  // 13
    "MOSTRAR PRESCRICAO COMPLETA NA REQUISICAO......:",  // 14
    "MOSTRAR DESCONTO NA REQUISICAO.................:",  // 15
    "USAR PRECO PADRAO DAS FORMULAS PREDEFINIDAS....:",  // 16
    "LAGURA DA REQUISICAO (QDE TRACOS)..............:",  // 17
    "MOSTRAR CONVENIO NA REQUISICAO.................:",  // 18
    "SALTO FINAL APOS IMPRESSAO DA REQUISICAO.......:",  // 19
    "LOG ATIVADO....................................:",  // 20
    "USAR PRECO MINIMO POR FRASCO...................:",  // 21
    "ARREDONDAMENTO DO PRECO (1, 5, 10, 50, 100)....:",  // 22
    "MARGEM ESQUERDA DA REQUISICAO..................:",  // 23
    "MOSTRAR POSOLOGIA NA REQUISICAO................:",  // 24
    "LARGURA DA OM (QDE TRACOS).....................:",  // 25
    "MARGEM ESQUERDA DA OM..........................:",  // 26
    "EMBALAGEM OBRIGATORIA..........................:",  // 27
    "MOSTRAR VALIDADE NA REQUISICAO.................:",  // 28
    "FORMATA NOME DO CLIENTE........................:",  // 29
    "MOSTRAR ENDERECO NA REQUISICAO.................:",  // 30
    "REQUISICAO EM 1 OU 2 VIAS......................:",  // 31
    "ALERTAR QUANDO VALIDADE MENOR QUE N (DIAS).....:",  // 32
    "FORMA DE PAGAMENTO OBRIGATORIA.................:",  // 33
    "INCLUIR OBSERVACAO NA REQUISICAO...............:",  // 34
    "QDE DIAS PARA ENTREGA APOS SEXTA FEIRA.........:",  // 35
    "QDE DIAS PARA ENTREGA APOS SEG A QUI...........:",  // 36
    "USAR HOMEOPATIA E FLORAIS......................:",  // 37
    "QDE GOTAS POR ML DO CONTA-GOTAS................:",  // 38
    "CALCULAR PRECOS HOMEOPATIA PELA QDE DE GOTAS...:",  // 39
    "HABILITAR BOTAO \"REPETIR PEDIDO\"...............:",  // 40
    "PARA O PRODUTO MANIPULADO, USAR A VALIDADE.....:",  // 41
    "USAR NOME FORMULA PRE-DEFIN NA REQ E NO ROTULO.:",  // 42
    "UNID USADA P/ COMPRIM E GLOBULOS NA HOMEOPATIA.:",  // 43
    "MOSTRAR MATRICULA NA REQUISICAO................:",  // 44
    "FORMATO DA VALIDADE DA FORMULA.................:",  // 45
    "VALOR DA HORA DE MANIPULACAO...................:",  // 46
    "ROTULO DADO AO CAMPO DE CUSTO DA FORMULA.......:",  // 47
    "BLOQUEIO DA ALTERACAO DO PEDIDO APOS IMPRESSAO.:",  // 48
    "IMPRESSAO OBRIGATORIA DA REQUISICAO............:",  // 49
    "MODELO ALTERNATIVO DE REQUISICAO...............:",  // 50
    "IMPRIMIR NA REQ. CABECALHO PORTARIA 3492 ART.68:",  // 51
    "ATUALIZAR DATAS SE FOR ALTER. O TIPO DO PEDIDO.:",  // 52
    "TEXTO PADRAO DA POSOLOGIA......................:",  // 53
    "MOSTRAR CAMPO DE CODIGO DE ENTREGA.............:",  // 54
    "PERMITIR PRODUTO DE REVENDA NA FORMULA.........:",  // 55
    "MOSTRAR CAMPOS DO CAIXA NA TELA DE PEDIDOS.....:",  // 56
    "COR PADRAO DAS CAPSULAS........................:",  // 57
    "TEXTO DO CAMPO DE CONVENIO.....................:",  // 58
    "VISUALIZAR SITUACOES ESPECIAIS DOS COMPONENTES.:",  // 59
    "LABORATORIO PADRAO.............................:",  // 60
    "POSOLOGIA OBRIGATORIA..........................:",  // 61
    "NOME DO CONVENIO PADRAO........................:",  // 62
    "USAR FAT. DILUICAO NO CALC. DO PRECO DE VENDA..:",  // 63
    "OBRIGA ESPECIFICAR ROTA NAS ENTREGAS EM DOMIC..:",  // 64
    "INCLUIR DADOS CLIENTE NA REQ. (ENTR. DOMICILIO):",  // 65
    "PERMITE FORMULA HOM SEM ESTOQUE DINAM INFERIOR.:",  // 66
    "ATIVAR MODO DE IMPLANTACAO DO SISTEMA..........:",  // 67
    "IMPEDE DIGITACAO DO NOME DO ATENDENTE..........:",  // 68
    "TEMPO PARA LOGOFF AUTOMATICO...................:",  // 69
    "USAR REDUCAO FRASCOS PARA DOSE UNICA.(QDEDU)...:",  // 70
    "EXIBIR BOTAO PLACEBO NA TELA DE HOMEOPATIA.....:",  // 71
    "LIMITE DE REG MANTIDOS PARA QUIT AUTOMATICA....:",  // 72
    "UTILIZAR TABELA DE ACRESCIMOS DA HOMEOPATIA....:",  // 73
    "CALCULAR PRECOS FLORAIS COM BASE NA............:",  // 74
    "PRECOS HOM COM ASSOCIACOES COM BASE............:",  // 75
    "COR DAS MENSAGENS DOS COMPONENTES..............:",  // 76
    "COR USADA NAS MENSAGEM DE SITUACOES ESPECIAIS..:",  // 77
    "INCLUIR EXCIPIENTES E VEICULOS NOS ROTULOS.....:",  // 78
    "MOSTRAR PRECO NA OM E NA REQUISICAO............:",  // 79
    "INCLUIR TEXTO \"PEDIDO\" OU \"ORCAM\" NA REQUISICAO:",  // 80
    "MASCARA P/ FORMATACAO DO N.PEDIDO NA REQUISICAO:",  // 81
    "OCULTAR BOTAO \"INSERIR\" NA PESQUISA DE MEDICO..:",  // 82
    "REPETIR MESMA OBS DA FORMULA AO REPETIR PEDIDO.:",  // 83
    "IMPEDIR A REIMPRESSAO DA REQUISICAO............:",  // 84
    "FORMA DE INCLUSAO DA EMBALAGEM DA FORMULA......:",  // 85
    "PREENCHIMENTO OBRIGATORIO DOS DADOS DO SNGPC...:",  // 86
    "ECF UTILIZADO..................................:",  // 87
    "MOSTRAR OS EXCIPIENTES IDENTIFICADOS NA FORMULA:",  // 88
    "DEFINIR O EXCIPIENTE PELA DOSAGEM..............:",  // 89
    "VALOR DESC. P/ FLORAIS COM APENAS UMA ESSENCIA.:",  // 90
    "VAL DESC P/ FLORAIS C/ NO MAXIMO 20% DE BRANDY.:",  // 91
    "MOSTRAR CAMPO DE SINAL NA TELA DE PEDIDOS......:",  // 92
    "MOSTRAR NUM. DOCUMENTO DO CLIENTE NA REQUISICAO:",  // 93
    "OBRIGATORIO NOME/TELEFONE DO CLIENTE NO PEDIDO.:",  // 94
    "CONSERVANTE ADICION. NAS EMBALAGENS DE CAPSULAS:",  // 95
    "CAMINHO ARQ TEXTO PARA ECF CHART...............:",  // 96
    "CAMINHO ARQ TEXTO PARA ECF ATS.................:",  // 97
    "IP COMPUTADOR QUE GERA COD.SEQ. PARA ECF ATS...:",  // 98
    "IP COMPUT. QUE GERA COD.SEQ. P/ ECF SOFTPHARMA.:",  // 99
    "SUBST PR.TOT P/ PR.C/.DESC QDO DESC FOR NEGAT..:",  // 100
    "VERSAO DO ECF CHART............................:",  // 101
    "DAV/ECF ATIVO..................................:",  // 102
    "LIMITE DA QUANTIDADE DIARIA DE FORMULAS........:",  // 103
    "ORDENAR LIVRO RECEIT. PELO COD. LIVRO..........:",  // 104
    "QDE PADRAO DE DIAS PARA PESQUISA DE PEDIDOS....:",  // 105
    "TIPO DE IMPRESSORA DA REQUISICAO...............:",  // 106
    "DEFINIR EXCIPIENTE PELA PRIORIDADE.............:",  // 107
    "UTILIZA CREDIARIO..............................:",  // 108
    "INCLUIR TAXA ENTREGA NO DAV DA ATS.............:",  // 109
    "OBRIGATORIO INFORMAR PRAZO DURACAO DA FORMULA..:",  // 110
    "MOSTRAR OBS SOBRE DOSAGEM FORA DA FAIXA NO OM..:",  // 111
    "ALTURA DA PAGINA DA OM.........................:",  // 112
    "MARGEM SUPERIOR DA OM..........................:",  // 113
    "SALTO FINAL APOS IMPRESSAO DA OM...............:",  // 114
    "MODELO DA OM...................................:",  // 115
    "FECHAR CAIXA DE DIALOGO APOS IMPRESSAO DA OM...:",  // 116
    "EM CASO DE DESDOBR, QDE CAPS A INFORMA NA OM...:",  // 117
    "MOSTRAR NOME DA FORMULA PREDEFINIDA NA OM......:",  // 118
    "MOSTRAR FICHA TECNICA DO MEDICAMENTO NA OM.....:",  // 119
    "MOSTRAR O CONVENIO NA OM.......................:",  // 120
    "MOSTRAR INFORM. MEDICAS DO PACIENTE NA OM......:",  // 121
    "CONVERTER A UNIDADE ML PARA G NA OM............:",  // 122
    "MOSTRAR DENSIDADE DO COMPONENTE NA OM..........:",  // 123
    "DESTACA OBS NA OM..............................:",  // 124
    "GERA/MOSTRA NA OM LOTES P/ FORM FEITAS EM CONJ.:",  // 125
    "IMPRIME UM TRACO HORIZONTAL NO FINAL DA OM.....:",  // 126
    "DEIXA ESPACO P/ PREENCH MAN. DE EXCIP E VEICULO:",  // 127
    "UTILIZA PARAM DE CONTROLE DE QUALIDADE NA OM...:",  // 128
    "DETALHAR EXCIPIENTE DA FORMULA NA OM...........:",  // 129
    "TEXTO REFERENTE A QUANTIDADE REAL A SER PESADA.:",  // 130
    "VOLUME TOTAL DA FORMULA A SER MOSTRADO NA OM...:",  // 131
};

namespace {

// A line needs at least this many characters to be considered, and its first 48 are the label
// compared with the list.
constexpr std::size_t kSettingsLabelWidth = 48;
// Values start at index 49 of the line, so column 49, between the colon and the value, is never
// read. A line of 48 or 49 characters has a label but an empty value.
constexpr std::size_t kSettingsValueColumn = 50;  // 1-based
// At most this many characters are taken from the value column, columns 50 to 109. Anything past
// that is dropped before trimming.
constexpr std::size_t kValueWidth = 60;

// Stored width of the setting at `index` (0-based position in the label list).
std::size_t SettingWidth(std::size_t index) {
  // Widths go by 1-based setting number: 2 to 4 get 40, 7 gets 3, 8 onward get 30, and 1, 5 and 6
  // get the full 60. For example, index 6 is number 7, so a value "ABCDE" is stored as "ABC".
  // Numbers 1 and 6 are routed elsewhere by StoreSetting and never reach the cut.
  const std::size_t number = index + 1;
  if (number >= 2 && number <= 4) return 40;
  if (number == 7) return 3;
  if (number >= 8) return 30;
  return kValueWidth;  // the server address and the backup path keep the whole value
}

// Routes one matched line by its label text. The server label also marks the server line as
// present when its value is empty, which is how LoadSuiteSettings tells an empty address from a
// missing line. A repeated label overwrites the earlier value, because each branch assigns.
void StoreSetting(std::size_t index, const std::string& value, SuiteSettings& settings) {
  const std::string_view label = kSuiteSettingLabels[index];
  if (label == kServerIpLabel) {
    settings.setServerAddress(value);
  } else if (label == kScreenColorLabel) {
    // A colour that is not a whole 32-bit number leaves the colour as it was.
    const auto number = ParseWholeNumber(value);
    // The range check keeps the narrowing cast exact. For example, 4294967295 is a whole number
    // but above the int32 maximum of 2147483647, so it is ignored and the colour stays as it was.
    if (number && *number >= std::numeric_limits<int32_t>::min() &&
        *number <= std::numeric_limits<int32_t>::max())
      settings.setScreenColor(static_cast<int32_t>(*number));
  } else {
    // The map key is the full 48-character label with its dots and colon, so callers of value()
    // must pass that exact text.
    settings.setValue(std::string(label), CutTo(value, SettingWidth(index)));
  }
}

}  // namespace

std::string SuiteSettings::value(const std::string& label) const {
  // Lookup is by exact label. An absent label returns an empty string, which cannot be told apart
  // from a line whose value was blank.
  const auto found = others_.find(label);
  return found == others_.end() ? std::string() : found->second;
}

SuiteSettings ParseSuiteSettings(std::string_view content) {
  SuiteSettings settings;
  // The variable at always holds the start of the next unread line. Each pass cuts out one line
  // and advances at before deciding whether the line is used.
  for (std::size_t at = 0; at < content.size();) {
    std::size_t end = content.find_first_of("\r\n", at);
    // The last line may have no terminator; it then runs to the end of the text.
    if (end == std::string_view::npos) end = content.size();
    const std::string_view line = content.substr(at, end - at);
    // A CR LF pair is skipped as one terminator, and a lone CR or LF as one. On an unterminated
    // last line, substr gives an empty view, at moves one past the end and the loop stops. For
    // example, "A\r\nB" gives lines "A" and "B", while "A\n\nB" gives an empty line between them,
    // which the length test below drops.
    at = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
    if (line.size() < kSettingsLabelWidth) continue;
    const std::string_view label = line.substr(0, kSettingsLabelWidth);
    // The value is up to 60 characters from column 50, with surrounding spaces trimmed. For
    // example, a 55-character line gives a 6-character value before trimming.
    const std::string value = line.size() >= kSettingsValueColumn ? TrimSpaces(line.substr(kSettingsValueColumn - 1, kValueWidth))
                                                          : std::string();
    // Linear search of the known labels, where the first equal entry wins. A line whose label
    // matches none is dropped without any message.
    for (std::size_t i = 0; i < kSuiteSettingLabels.size(); ++i) {
      if (label == kSuiteSettingLabels[i]) {
        StoreSetting(i, value, settings);
        break;
      }
    }
  }
  return settings;
}

std::optional<SuiteSettings> ReadSuiteSettings(const std::string& realPath) {
  // A missing file and one that cannot be opened both give nullopt, so the caller cannot tell them
  // apart.
  if (!FileExists(realPath)) return std::nullopt;
  // Binary mode keeps carriage returns in the text, so the parser, not the stream, decides where
  // lines end.
  std::ifstream file(realPath, std::ios::binary);
  if (!file) return std::nullopt;
  // The whole file is read into one string before parsing.
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ParseSuiteSettings(content);
}

std::optional<SuiteSettings> LoadSuiteSettings(const SuiteFolder& suite) {
  // The fixed file name is joined to the suite folder with a forward slash.
  std::optional<SuiteSettings> settings = ReadSuiteSettings(suite.path() + "/KESTRODA.INI");
  // For a missing or unreadable file, the message is shown and nullopt goes back unchanged.
  if (!settings) {
    ShowMessage(Utf8ToCp1252(
        "Arquivo KESTRODA.INI não encontrado. Execute o programa Zelbrina.exe para criá-lo."));
  } else if (!settings->hasServerLine()) {
    ShowMessage(Utf8ToCp1252("KESTRODA.INI inválido: falta a linha IP DO SERVIDOR CENTRAL."));
    // A file that parsed but never had the server line is also discarded. Callers therefore get
    // nullopt in both failure cases, and otherwise always get settings that have a server line,
    // even if its address is empty.
    settings.reset();
  }
  return settings;
}
