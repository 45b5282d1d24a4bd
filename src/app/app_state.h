#pragma once
// AppState: the process-wide variables every part of the program shares (user, station,
// store, colours, server, column lists, the working switches of the loss screen).
// Zero at start: texts empty, numbers 0, switches false.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include "platform/text.h"

// A text with a maximum width: a longer value is cut to the width when stored, never
// refused. Reads as a plain std::string.
template <std::size_t N>
class BoundedText {
 public:
  static constexpr std::size_t kWidth = N;

  BoundedText() = default;
  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  explicit BoundedText(const T& text) : text_(CutTo(std::string_view(text), N)) {}
  template <std::size_t M>
  explicit BoundedText(const BoundedText<M>& other) : text_(CutTo(other.str(), N)) {}

  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  BoundedText& operator=(const T& text) {
    text_ = CutTo(std::string_view(text), N);
    return *this;
  }
  template <std::size_t M>
  BoundedText& operator=(const BoundedText<M>& other) {
    text_ = CutTo(other.str(), N);
    return *this;
  }

  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

  friend bool operator==(const BoundedText&, const BoundedText&) = default;
  friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }
  friend std::string operator+(const BoundedText& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const BoundedText& b) { return std::string(a) + b.text_; }

 private:
  std::string text_;
};

// The column lists of the run-time SELECTs; each equals the design-time list of its table.
inline constexpr char kStationColumns[] =
    "ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, "
    "CAMINHOECF, CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, "
    "ROTULO6, USUARIO, CNPJ";
inline constexpr char kComponentColumns[] =
    "CODIGO, COMPONENTE, GRUPO, FAMILIA, UNID, CONTROLADA, CUSTOUNITUS, CUSTOUNITR, "
    "MULTIPLICADOR, DIVISORUNID, PRECOUS, PRECOR, QDEESTOQUE, ESTOQUECRITICO, ESTOQUEMAXIMO, "
    "TRIBUTACAO, ICMS, FABRICANTE, FORNECEDOR, LOTE, FATORCORRECAO, DENSIDADE, USAEXCIPIENTE, "
    "DOSAGEMMIN, DOSAGEMMAX, DOSEMINPERC, DOSEMAXPERC, FICHATECNICA, EXCIPIENTE, VALIDADE, DCB, "
    "LISTA, USOCONTINUO, VALIDADEPRODMANIP, FATORDILUICAO, CORCAPSULA, COMISSAO, MEQ, GRUPOF, "
    "TEMPOMANIP, BC, UNID_VENDA, CUSTOFIXO, USAR_FORMPRECO, GRUPOS, TIPORECEITA, REGMSMEDICAM, "
    "EXCIPIENTE2, EXCIPIENTE3, EXCIPIENTE4, EXCIPIENTE5, CLASSE, DESCONTO, CONDARMAZENA, "
    "ALIQIPI, ALIQISS, BASEICMS, SUBSTRIB, LUCROST, ICMSECF, CST, NOMECIENTIFICO, GRUPOPRECO";
inline constexpr char kLotColumns[] =
    "DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, CODIGOEAN, "
    "FABRICANTE, VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, CONTROLADA, "
    "PRECOCUSTO, PRECOVENDA, ESTOQUECUSTO, ESTOQUEVENDA";
inline constexpr char kSupplierColumns[] =
    "CODIGO, NOME, NOMEFANTASIA, ENDERECO, COMPLEMENTO, CEP, CIDADE, ESTADO, TEL, FAX, E_MAIL, "
    "SITE, CNPJ, IE, IM, PRAZO_PAGAMENTO";

struct AppStateData {
  int32_t NewLossCode = 0;                 // code given to the most recent new loss
  std::string ComponentColumns;            // set at main-window creation
  std::string StationColumns;              // set at main-window creation
  BoundedText<14> StoreCnpj;               // store of the bound workstation, into PERDAS.LOJA
  BoundedText<60> ReturnDate;              // date text of the incomplete loss to return to
  BoundedText<60> ReturnComponent;         // component text of the incomplete loss to return to
  bool RecordDiscarded = false;            // suspends the completeness check
  bool IncompleteFound = false;            // the last check found the current loss incomplete
  BoundedText<70> ResolvedComponentName;   // result of the last synonym resolution
  bool ControlledComponent = false;        // the component last looked up is controlled
  BoundedText<60> LoginName;               // upper-cased name typed at the login
  BoundedText<50> UserAccess;              // ACESSO of the user who logged in
  BoundedText<4> ComponentUnit;            // unit of the component last looked up, lower case
  double ComponentDensity = 0;             // density of that component
  int32_t ScreenColor = 0;                 // background colour of the screens (0 = black)
  BoundedText<60> UserName;                // the current user's name
  BoundedText<2> Station;                  // station code, into PERDAS.ESTACAO
  BoundedText<60> ServerIp;                // address of the central database server
  std::string LotColumns;                  // set at activation
  std::string SupplierColumns;             // set at activation
  BoundedText<60> ManualSubject;           // subject the manual window opens on
  bool SuppressWriteDown = false;          // the write-down is re-posting a loss it lowered

  // Lot and supplier selection: what the lot and supplier fields held when they got the
  // focus, and the supplier text a change is measured against.
  BoundedText<30> LotAtEntry;
  BoundedText<50> SupplierAtEntry;
  BoundedText<50> SupplierCompare;

  // The other settings of KESTRODA.INI, by their 48-character label, each already cut to
  // its width. The server address and the screen colour live in ServerIp and ScreenColor.
  std::map<std::string, std::string> Settings;
};

extern AppStateData AppState;

// Back to the zero state of a fresh process (tests).
void ResetAppState();
