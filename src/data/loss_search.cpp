#include "data/loss_search.h"

#include "data/component_choice.h"
#include "data/component_lookup.h"
#include "data/component_name.h"
#include "store/data_module.h"
#include "data/loss_search_view.h"
#include "db/db_error.h"
#include "db/typed_text.h"
#include "platform/messages.h"
#include "platform/text.h"

const char* const kTypeSearchDate = "Digite uma data para a pesquisa.";
const char* const kNotADate = " n\343o \351 uma data v\341lida.";
const char* const kTypeComponentName = "Digite o nome de um produto ou componente.";
const char* const kTypeSupplierName = "Digite o nome de um Fornecedor.";

namespace {

constexpr std::size_t kComponentSearchWidth = 40;
constexpr std::size_t kSupplierSearchWidth = 35;  // PERDAS.FORNECEDOR

}  // namespace

std::string SearchFailedMessage(const std::string& text) {
  return "N\343o foi poss\355vel pesquisar " + text + " n\343o Cadastro " + "de Perdas.";
}

LossSearch::LossSearch(DataModule& dm, LossRules& rules, ComponentChoice& component, LossSearchView& view)
    : dm_(dm), rules_(rules), component_(component), view_(view), self_(std::make_shared<LossSearch*>(this)) {}

LossSearch::~LossSearch() {
  *self_ = nullptr;
  reader_.reset();  // breaks off its read and stops its thread before anything it hands work to goes
}

void LossSearch::OpenSearch() { view_.ShowSearchPanel(); }

void LossSearch::CloseSearch() {
  CancelTypingRead();
  view_.HideSearchPanel();
}

void LossSearch::OrderBy(LossOrder order) {
  CancelTypingRead();
  rules_.ReloadLossList(order);
}

void LossSearch::EnterEdit(LossOrder order) {
  CancelTypingRead();
  rules_.ReloadLossList(order);
}

void LossSearch::LeaveComponentEdit() { CancelTypingRead(); }

void LossSearch::SearchDate() {
  CancelTypingRead();
  const std::string text = view_.DateSearchText();
  if (text.empty()) {
    ShowMessage(kTypeSearchDate);
    return;
  }
  try {
    // The date alone is its midnight; a time after it is that moment.
    const std::optional<DateTime> moment = ParseDateTimeBr(text);
    if (!moment) throw DbError(text + kNotADate);
    if (!rules_.ReloadLossList(LossOrder::Date)) return;  // a typed loss stays on the screen
    dm_.losses.list().findNearest({Value::MakeTimestamp(*moment), Value::MakeText("")});
    view_.Focus(SearchControl::DateGrid);
  } catch (const DbError&) {
    ShowMessage(text + kNotADate);
    view_.Focus(SearchControl::DateEdit);
  }
}

void LossSearch::SearchComponent() {
  CancelTypingRead();
  const std::string typed = view_.ComponentSearchText();
  if (typed.empty()) {
    ShowMessage(kTypeComponentName);
    return;
  }
  const std::string name = CutTo(NormalizeComponentName(typed), kComponentSearchWidth);
  // A synonym whose code has no component is told to the user; the typed name is searched.
  std::string resolved;
  if (!ResolveSynonym(dm_, name, resolved)) resolved = name;
  component_.resolvedName = resolved;
  view_.SetComponentSearchText(component_.resolvedName);

  PositionOn(view_.ComponentSearchText(), kComponentSearchWidth, SearchControl::ComponentEdit,
             SearchControl::ComponentGrid);
}

void LossSearch::PositionOn(const std::string& text, std::size_t width, SearchControl edit, SearchControl grid) {
  try {
    dm_.losses.list().findNearest({Value::MakeText(CutTo(text, width))});
  } catch (const DbError&) {
    ShowMessage(SearchFailedMessage(text));
    view_.Focus(edit);
    return;
  }
  view_.Focus(grid);
}

void LossSearch::SearchSupplier() {
  const std::string text = view_.SupplierSearchText();
  if (text.empty()) {
    ShowMessage(kTypeSupplierName);
    return;
  }
  PositionOn(text, kSupplierSearchWidth, SearchControl::SupplierEdit, SearchControl::SupplierGrid);
}

void LossSearch::SupplierTyped() {
  dm_.losses.list().findNearest({Value::MakeText(CutTo(view_.SupplierSearchText(), kSupplierSearchWidth))});
}

LossListReader& LossSearch::Reader() {
  if (!reader_) {
    std::weak_ptr<LossSearch*> self = self_;
    LossSearchView& view = view_;
    reader_ = std::make_unique<LossListReader>(
        dm_.stockDb.connectParams(), [self, &view](LossListReader::Result result) {
          auto shared = std::make_shared<LossListReader::Result>(std::move(result));
          view.PostToScreen([self, shared] {
            const std::shared_ptr<LossSearch*> alive = self.lock();
            if (alive && *alive) (*alive)->PutInPlace(*shared);
          });
        });
  }
  return *reader_;
}

void LossSearch::ComponentTyped() {
  // The text as the user now sees it, the key just typed included.
  pendingText_ = CutTo(view_.ComponentSearchText(), kComponentSearchWidth);
  refreshPending_ = 0;  // the typing read replaces it
  pending_ = ++lastRequest_;
  // The blocks of the list closed last are packed again (the reader owns them until its
  // rows come back).
  Reader().request(pending_, dm_.losses.list().snapshot(Query::FromSelect(LossListQuery(LossOrder::Component))),
                   dm_.losses.list().takeSpareStore());
}

void LossSearch::RefreshList() {
  if (pending_ || !dm_.losses.list().active()) return;  // a typing read brings the news itself
  refreshPending_ = ++lastRequest_;
  Reader().request(refreshPending_, dm_.losses.list().snapshot(), {});
}

void LossSearch::CancelTypingRead() {
  if (!pending_ && !refreshPending_) return;
  pending_ = refreshPending_ = 0;
  if (reader_) reader_->cancel();
}

void LossSearch::PutInPlace(LossListReader::Result& result) {
  if (result.request != 0 && result.request == refreshPending_) {
    refreshPending_ = 0;
    // A refresh that fails changes nothing: the list stays as the user sees it.
    if (!result.error && dm_.losses.list().active()) dm_.losses.list().refreshFetched(*result.rows);
    return;
  }
  if (result.request != pending_) return;  // replaced by a newer key, or the user moved on
  pending_ = 0;
  if (result.error) std::rethrow_exception(result.error);
  CachedDataSet& perdas = dm_.losses.list();
  // A loss being edited meanwhile (the navigator) is not thrown away for a search.
  if (perdas.state() == DataSetState::Edit || perdas.state() == DataSetState::Insert) return;
  // As ReloadLossList and the nearest match would do it here: closed and opened again in
  // the component order (after-scroll on the first row), then the move to the text (before-
  // and after-scroll). The grids are reset once, and nothing is done per row.
  perdas.reopenFetched(*result.rows);
  perdas.findNearest({Value::MakeText(pendingText_)});
}
