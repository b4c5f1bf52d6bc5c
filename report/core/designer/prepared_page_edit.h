// "Editer la page": one prepared page of a built report opened in the designer as a template of
// one page that holds the page's objects with the text they print, and written back into the
// store when the user keeps the changes. The report's own template is never touched.
#pragma once

namespace report {

class DesignDocument;
class DialogService;
class PageDesigner;
class PreparedPages;

// Replaces the document with an untitled, unmodified template of one page: the prepared page's
// paper, margins and objects. PreparedFileError when the page data is damaged (the document
// is then as it was).
void OpenPreparedPage(DesignDocument& document, PreparedPages& pages, int index);

// Moves the objects of the document's first page into the prepared page's live page and
// stores it (StorePage): each object keeps the text the user typed. The page's paper and
// margins stay; the document's page is left empty.
void StorePreparedPage(DesignDocument& document, PreparedPages& pages, int index);

// The whole command: opens the page in `designer`; once it closes with changes, asks
// "Enregistrer les changements ?" (Yes, No) and on Yes stores the page. True when the page
// was rewritten. The page's live objects are released in every case.
bool EditPreparedPage(PreparedPages& pages, int index, PageDesigner& designer,
                      DialogService& dialogs);

}  // namespace report
