/*
 * Reads the lexer's tokens by recursive descent and builds the tree of procedures and statements.
 * Parse tokenizes first, then ParseScript splits the top level into procedures and other
 * statements; ParseStatement chooses a reader by the first word, and expressions go down from the
 * loosest operators to the tightest. The methods share m_pos, which moves forward only, and look
 * ahead with Peek where a choice needs it. ParseBlock leaves the closing word to its caller. The
 * first mistake throws a Failure, which ends the parse, so no partial tree comes out.
 */
#include "platform/web/vbscript_parser.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace web::vbscript {
namespace {

// Words of the language that pages of the time did not use and this
// translator does not read, with the name the message gives them.
struct Unsupported {
  std::string_view word;
  std::string_view construct;
};
// Written in lower case, as the look-up compares them with LowerName's result. "resume" and "goto"
// can stand here because ParseOnError takes them before a check against this table; after a dot
// and in brackets the words are plain names.
constexpr Unsupported kUnsupported[] = {
    {"class", "Class"},
    {"property", "Property"},
    {"execute", "Execute"},
    {"executeglobal", "ExecuteGlobal"},
    {"goto", "GoTo"},
    {"new", "New"},
    {"me", "Me"},
    {"event", "Event"},
    {"implements", "Implements"},
    {"default", "Default"},
    {"resume", "Resume"},
};

// Words that are not names of variables or procedures.
constexpr std::string_view kReserved[] = {
    "and",    "byref",  "byval", "call",     "case",    "const",  "dim",   "do",     "each",     "else",
    "elseif", "empty",  "end",   "eqv",      "erase",   "exit",   "false", "for",    "function", "if",
    "imp",    "in",     "is",    "let",      "loop",    "mod",    "next",  "not",    "nothing",  "null",
    "on",     "option", "or",    "preserve", "private", "public", "redim", "select", "set",      "step",
    "sub",    "then",   "to",    "true",     "until",   "wend",   "while", "with",   "xor",
};

bool IsReserved(const std::string& lower) {
  return std::find(std::begin(kReserved), std::end(kReserved), lower) != std::end(kReserved);
}

// Gives a pointer into the table, or null. The Exit statement and ParseOnError dereference it
// unchecked for "property" and "goto", so these two must stay in the table.
const Unsupported* UnsupportedWord(const std::string& lower) {
  for (const Unsupported& u : kUnsupported) {
    if (u.word == lower) return &u;
  }
  return nullptr;
}

// Thrown inside the parser only; Parse turns it into the diagnostic.
struct Failure {
  Diagnostic diagnostic;
};

class Parser {
 public:
  // Needs at least one token, the last being kEnd: Peek subtracts one from the size, and loops
  // stop at that token.
  explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  Script ParseScript() {
    Script script;
    for (;;) {
      SkipEnds();
      if (AtEnd()) break;
      if (IsProcedureStart()) {
        script.procedures.push_back(ParseProcedure());
      } else {
        script.body.push_back(ParseStatement());
        ExpectStatementEnd();
      }
    }
    return script;
  }

 private:
  // --- Tokens. ---------------------------------------------------------------

  const Token& Peek(std::size_t ahead = 0) const { return m_tokens[std::min(m_pos + ahead, m_tokens.size() - 1)]; }
  const Token& Take() {
    const Token& token = Peek();
    if (m_pos < m_tokens.size() - 1) ++m_pos;
    return token;
  }
  bool AtEnd() const { return Peek().kind == Token::Kind::kEnd; }
  // In "If a Then f Else g" the call of f has no arguments because Else ends it here. Outside a
  // single-line If, Else gets no such treatment.
  bool AtStatementEnd() const {
    return Peek().kind == Token::Kind::kEndOfStatement || Peek().kind == Token::Kind::kEnd ||
           (m_singleLineIf > 0 && IsWord("else"));
  }
  void SkipEnds() {
    while (Peek().kind == Token::Kind::kEndOfStatement) Take();
  }

  // `lower` must be in lower case, since only the token's text is converted. A bracketed name
  // matches no word, so "[end]" cannot close a block.
  bool IsWord(std::string_view lower, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == Token::Kind::kName && !token.bracketed && LowerName(token.text) == lower;
  }
  bool IsSymbol(std::string_view symbol, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == Token::Kind::kSymbol && token.text == symbol;
  }
  bool TakeWord(std::string_view lower) {
    if (!IsWord(lower)) return false;
    Take();
    return true;
  }
  bool TakeSymbol(std::string_view symbol) {
    if (!IsSymbol(symbol)) return false;
    Take();
    return true;
  }

  // The line is that of the token in front, so a caller must fail before it takes the offending
  // token. Describe names the same token.
  [[noreturn]] void Fail(std::string message) const { throw Failure{{Peek().line, std::move(message)}}; }
  [[noreturn]] void FailUnsupported(const Unsupported& u) const {
    throw Failure{{Peek().line, std::string("'") + std::string(u.construct) + "' is not supported"}};
  }

  // What the token in front is called in a message.
  std::string Describe() const {
    const Token& token = Peek();
    switch (token.kind) {
      case Token::Kind::kEnd:
        return "the end of the script";
      case Token::Kind::kEndOfStatement:
        return "the end of the statement";
      default:
        return "'" + token.text + "'";
    }
  }

  void ExpectWord(std::string_view lower, std::string_view written) {
    if (!TakeWord(lower)) Fail("Expected '" + std::string(written) + "' instead of " + Describe());
  }
  void ExpectSymbol(std::string_view symbol) {
    if (!TakeSymbol(symbol)) Fail("Expected '" + std::string(symbol) + "' instead of " + Describe());
  }
  void ExpectStatementEnd() {
    if (!AtStatementEnd()) Fail("Expected end of statement instead of " + Describe());
  }

  // A name that may be declared or assigned.
  std::string ExpectName() {
    const Token& token = Peek();
    if (token.kind != Token::Kind::kName) Fail("Expected identifier instead of " + Describe());
    const std::string lower = LowerName(token.text);
    if (!token.bracketed) {
      if (const Unsupported* u = UnsupportedWord(lower)) FailUnsupported(*u);
      if (IsReserved(lower)) Fail("Expected identifier instead of " + Describe());
    }
    return Take().text;
  }

  // Guards the recursion of nested expressions and statements.
  struct Nesting {
    explicit Nesting(Parser& parser) : m_parser(parser) {
      // Bounds the depth of the native stack. If this throws, the destructor does not run and the
      // count stays raised, which no longer matters as the parse is over. A pair of parentheses
      // costs two, one guard in ParsePostfix and one in ParseExpression.
      if (++m_parser.m_depth > kMaxNesting) m_parser.Fail("Too deeply nested");
    }
    ~Nesting() { --m_parser.m_depth; }
    Parser& m_parser;
  };

  // --- Procedures. -----------------------------------------------------------

  bool IsProcedureStart() const {
    // Looks one token further when the first is Public or Private, since these words also begin
    // variable and constant declarations.
    const std::size_t at = IsWord("public") || IsWord("private") ? 1 : 0;
    return IsWord("sub", at) || IsWord("function", at);
  }

  Procedure ParseProcedure() {
    Procedure procedure;
    if (!TakeWord("public")) TakeWord("private");
    if (IsWord("default")) FailUnsupported(*UnsupportedWord("default"));
    procedure.line = Peek().line;
    procedure.isFunction = TakeWord("function");
    if (!procedure.isFunction) ExpectWord("sub", "Sub");
    procedure.name = ExpectName();
    if (TakeSymbol("(")) {
      if (!IsSymbol(")")) {
        do {
          Parameter parameter;
          if (TakeWord("byval")) {
            parameter.byValue = true;
          } else {
            TakeWord("byref");
          }
          parameter.name = ExpectName();
          if (TakeSymbol("(")) {
            ExpectSymbol(")");
            parameter.array = true;
          }
          procedure.parameters.push_back(std::move(parameter));
        } while (TakeSymbol(","));
      }
      ExpectSymbol(")");
    }
    ExpectStatementEnd();
    const std::string_view kind = procedure.isFunction ? "function" : "sub";
    // If, Select and With take their own "End" words, so the "End" at which this stops is the
    // procedure's. The kind is checked next: a Function closed by End Sub is an error.
    procedure.body = ParseBlock({"end"});
    ExpectWord("end", "End");
    ExpectWord(kind, procedure.isFunction ? "Function" : "Sub");
    ExpectStatementEnd();
    return procedure;
  }

  // --- Statements. -----------------------------------------------------------

  // Statements up to one that starts with a word of `ends` (not taken).
  Block ParseBlock(std::initializer_list<std::string_view> ends) {
    Nesting nesting(*this);
    Block block;
    for (;;) {
      SkipEnds();
      // The end of the source is no error here: the caller finds its closing word missing and
      // names it in the message.
      if (AtEnd()) return block;
      for (const std::string_view end : ends) {
        // Checked before ParseStatement, which would reject words such as Loop and Next as
        // unexpected. As this happens at the start of a statement, "obj.End" is not mistaken for a
        // closing word.
        if (IsWord(end)) return block;
      }
      if (IsProcedureStart()) Fail("A procedure cannot be declared here");
      block.push_back(ParseStatement());
      ExpectStatementEnd();
    }
  }

  StmtPtr NewStmt(Stmt::Kind kind, int line) {
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = kind;
    stmt->line = line;
    return stmt;
  }

  StmtPtr ParseStatement() {
    Nesting nesting(*this);
    const Token& first = Peek();
    const int line = first.line;
    // ".x = 1" and ".f a" work on the object of a With. Whether a With encloses the statement is
    // not checked here.
    if (first.kind == Token::Kind::kSymbol && first.text == ".") return ParseAssignmentOrCall(line);
    if (first.kind != Token::Kind::kName) Fail("Expected statement instead of " + Describe());
    if (first.bracketed) return ParseAssignmentOrCall(line);
    const std::string word = LowerName(first.text);
    if (const Unsupported* u = UnsupportedWord(word)) FailUnsupported(*u);
    if (word == "dim") {
      Take();
      return ParseDeclarations(Stmt::Kind::kDim, line);
    }
    if (word == "public" || word == "private") {
      Take();
      if (IsWord("const")) return ParseStatement();
      return ParseDeclarations(Stmt::Kind::kDim, line);
    }
    if (word == "redim") {
      Take();
      const bool preserve = TakeWord("preserve");
      StmtPtr stmt = ParseDeclarations(Stmt::Kind::kReDim, line);
      stmt->preserve = preserve;
      return stmt;
    }
    if (word == "const") return ParseConst(line);
    if (word == "set" || word == "let") {
      Take();
      StmtPtr stmt = NewStmt(word == "set" ? Stmt::Kind::kSet : Stmt::Kind::kAssign, line);
      // With Set and Let no arguments can follow, so parentheses belong to the target even after a
      // blank: "Set a (1) = b".
      stmt->target = ParseTarget(true);
      ExpectSymbol("=");
      stmt->value = ParseExpression();
      return stmt;
    }
    if (word == "call") {
      Take();
      StmtPtr stmt = NewStmt(Stmt::Kind::kCall, line);
      ExprPtr target = ParseTarget(true);
      // The outermost parentheses hold the arguments: in "Call a(1)(2)" the target is a(1) and the
      // argument 2. They are not wrapped in Paren, unlike the argument of a plain "f(x)", so the
      // two forms stay distinct in the tree.
      if (target->kind == Expr::Kind::kCall) {
        stmt->target = std::move(target->left);
        stmt->arguments = std::move(target->arguments);
        stmt->argumentsInParens = true;
      } else {
        stmt->target = std::move(target);
      }
      return stmt;
    }
    if (word == "if") return ParseIf(line);
    if (word == "for") return ParseFor(line);
    if (word == "do") return ParseDo(line);
    if (word == "while") return ParseWhile(line);
    if (word == "select") return ParseSelect(line);
    if (word == "with") return ParseWith(line);
    if (word == "exit") {
      Take();
      StmtPtr stmt = NewStmt(Stmt::Kind::kExit, line);
      for (const std::string_view what : {"sub", "function", "for", "do"}) {
        if (TakeWord(what)) stmt->text = what;
      }
      if (IsWord("property")) FailUnsupported(*UnsupportedWord("property"));
      if (stmt->text.empty()) Fail("Expected 'Sub', 'Function', 'For' or 'Do' after 'Exit'");
      return stmt;
    }
    if (word == "on") return ParseOnError(line);
    if (word == "erase") {
      Take();
      StmtPtr stmt = NewStmt(Stmt::Kind::kErase, line);
      stmt->target = NameExpr(ExpectName(), line);
      return stmt;
    }
    if (word == "randomize") {
      Take();
      StmtPtr stmt = NewStmt(Stmt::Kind::kRandomize, line);
      if (!AtStatementEnd()) stmt->value = ParseExpression();
      return stmt;
    }
    if (word == "option") {
      Take();
      ExpectWord("explicit", "Explicit");
      // Leaves a statement without effect in the tree; undeclared names are not reported by the
      // parser.
      return NewStmt(Stmt::Kind::kNothing, line);
    }
    if (word == "stop") {
      Take();
      return NewStmt(Stmt::Kind::kNothing, line);
    }
    // Comes here for words out of place, such as a Next or an End whose opening statement is
    // missing.
    if (IsReserved(word)) Fail("Unexpected " + Describe());
    return ParseAssignmentOrCall(line);
  }

  StmtPtr ParseDeclarations(Stmt::Kind kind, int line) {
    StmtPtr stmt = NewStmt(kind, line);
    do {
      Declared declared;
      declared.name = ExpectName();
      if (TakeSymbol("(")) {
        declared.array = true;
        if (!IsSymbol(")")) {
          do {
            declared.bounds.push_back(ParseExpression());
          } while (TakeSymbol(","));
        }
        ExpectSymbol(")");
      }
      // "ReDim a" and "ReDim a()" both fail here, while for Dim empty parentheses are allowed and
      // set array with no bounds.
      if (kind == Stmt::Kind::kReDim && declared.bounds.empty()) Fail("Expected the bounds of the array");
      stmt->declared.push_back(std::move(declared));
    } while (TakeSymbol(","));
    return stmt;
  }

  StmtPtr ParseConst(int line) {
    Take();
    StmtPtr stmt = NewStmt(Stmt::Kind::kConst, line);
    do {
      Declared declared;
      declared.name = ExpectName();
      ExpectSymbol("=");
      // constants and declared grow together: the value at an index belongs to the name at that
      // index. Any expression is accepted.
      stmt->constants.push_back(ParseExpression());
      stmt->declared.push_back(std::move(declared));
    } while (TakeSymbol(","));
    return stmt;
  }

  StmtPtr ParseOnError(int line) {
    Take();
    ExpectWord("error", "Error");
    if (TakeWord("resume")) {
      ExpectWord("next", "Next");
      return NewStmt(Stmt::Kind::kOnErrorResume, line);
    }
    if (TakeWord("goto")) {
      // The number's value is compared, not its text. A label or another number gets the message
      // that GoTo is not supported.
      if (Peek().kind == Token::Kind::kNumber && Peek().number == 0) {
        Take();
        return NewStmt(Stmt::Kind::kOnErrorGoto0, line);
      }
      FailUnsupported(*UnsupportedWord("goto"));
    }
    Fail("Expected 'Resume Next' or 'GoTo 0' after 'On Error'");
  }

  StmtPtr ParseIf(int line) {
    Take();
    StmtPtr stmt = NewStmt(Stmt::Kind::kIf, line);
    stmt->condition = ParseExpression();
    ExpectWord("then", "Then");
    // What follows Then decides the form: a line break, a ":" or the end of the source leads to a
    // block that needs End If, anything else to a single-line If. Comments do not count, as the
    // lexer has dropped them.
    if (Peek().kind != Token::Kind::kEndOfStatement && !AtEnd()) return ParseSingleLineIf(std::move(stmt));
    stmt->body = ParseBlock({"elseif", "else", "end"});
    while (IsWord("elseif")) {
      ElseIf branch;
      branch.line = Take().line;
      branch.condition = ParseExpression();
      ExpectWord("then", "Then");
      ExpectStatementEnd();
      branch.body = ParseBlock({"elseif", "else", "end"});
      stmt->elseIfs.push_back(std::move(branch));
    }
    if (TakeWord("else")) {
      stmt->hasElse = true;
      // After Else the block stops at End alone, so a further ElseIf or Else is rejected as
      // unexpected. "Else x = 1" on one line is accepted, as no statement end is required.
      stmt->elseBody = ParseBlock({"end"});
    }
    ExpectWord("end", "End If");
    ExpectWord("if", "If");
    return stmt;
  }

  // "If c Then a : b Else d : e" on one line.
  StmtPtr ParseSingleLineIf(StmtPtr stmt) {
    // While this is above zero, AtStatementEnd lets Else end a statement. A failure leaves it
    // raised, but the parser is not used again.
    ++m_singleLineIf;
    auto statements = [&](Block& into) {
      for (;;) {
        into.push_back(ParseStatement());
        // ParseBlock would run on past the line break; this loop goes on after ":" alone. "b : c"
        // adds two statements, and the break is left for the caller to find.
        if (!IsSymbolEnd(":")) break;
        Take();
        if (AtLineEnd() || IsWord("else")) break;
      }
    };
    statements(stmt->body);
    // An Else goes to the nearest If: in "If a Then If b Then c Else d" the inner call takes it.
    // "Else" with nothing after it gives an empty elseBody with hasElse set.
    if (TakeWord("else")) {
      stmt->hasElse = true;
      if (!AtLineEnd()) statements(stmt->elseBody);
    }
    // Lowered before the check below, so that a second Else is accepted only when an outer
    // single-line If is there to take it: "If a Then If b Then c Else d Else e".
    --m_singleLineIf;
    // A trailing "End If" would close a block If that this is not.
    if (!AtLineEnd() && !(m_singleLineIf > 0 && IsWord("else"))) {
      Fail("Expected end of statement instead of " + Describe());
    }
    return stmt;
  }
  bool IsSymbolEnd(std::string_view text) const {
    return Peek().kind == Token::Kind::kEndOfStatement && Peek().text == text;
  }
  bool AtLineEnd() const { return AtEnd() || IsSymbolEnd("\n"); }

  StmtPtr ParseFor(int line) {
    Take();
    if (TakeWord("each")) {
      StmtPtr stmt = NewStmt(Stmt::Kind::kForEach, line);
      stmt->target = NameExpr(ExpectName(), line);
      ExpectWord("in", "In");
      stmt->value = ParseExpression();
      ExpectStatementEnd();
      stmt->body = ParseBlock({"next"});
      ExpectWord("next", "Next");
      // A name after Next is read and not compared with the loop's variable. AtStatementEnd keeps
      // an Else that follows in a single-line If from being read as that name.
      if (Peek().kind == Token::Kind::kName && !AtStatementEnd()) ExpectName();
      return stmt;
    }
    StmtPtr stmt = NewStmt(Stmt::Kind::kFor, line);
    stmt->target = NameExpr(ExpectName(), line);
    ExpectSymbol("=");
    stmt->value = ParseExpression();
    ExpectWord("to", "To");
    stmt->end = ParseExpression();
    if (TakeWord("step")) stmt->step = ParseExpression();
    ExpectStatementEnd();
    stmt->body = ParseBlock({"next"});
    ExpectWord("next", "Next");
    if (Peek().kind == Token::Kind::kName && !AtStatementEnd()) ExpectName();
    return stmt;
  }

  StmtPtr ParseDo(int line) {
    Take();
    StmtPtr stmt = NewStmt(Stmt::Kind::kDo, line);
    auto condition = [&] {
      if (IsWord("while") || IsWord("until")) {
        stmt->until = LowerName(Take().text) == "until";
        stmt->condition = ParseExpression();
        return true;
      }
      return false;
    };
    condition();
    ExpectStatementEnd();
    stmt->body = ParseBlock({"loop"});
    ExpectWord("loop", "Loop");
    // A loop with a condition at its head does not read one at its foot, so "Do While a ... Loop
    // While b" fails at the caller's check for the end of the statement. With neither, condition
    // stays null.
    if (!stmt->condition && condition()) stmt->conditionAtEnd = true;
    return stmt;
  }

  StmtPtr ParseWhile(int line) {
    Take();
    StmtPtr stmt = NewStmt(Stmt::Kind::kWhile, line);
    stmt->condition = ParseExpression();
    ExpectStatementEnd();
    stmt->body = ParseBlock({"wend"});
    ExpectWord("wend", "Wend");
    return stmt;
  }

  StmtPtr ParseSelect(int line) {
    Take();
    ExpectWord("case", "Case");
    StmtPtr stmt = NewStmt(Stmt::Kind::kSelect, line);
    stmt->value = ParseExpression();
    ExpectStatementEnd();
    SkipEnds();
    while (IsWord("case")) {
      CaseClause clause;
      clause.line = Take().line;
      if (!TakeWord("else")) {
        if (IsWord("is")) Fail("'Case Is' is not supported");
        do {
          clause.values.push_back(ParseExpression());
          if (IsWord("to")) Fail("'Case ... To' is not supported");
        } while (TakeSymbol(","));
      }
      // "Case 1: x" has its first statement on the same line.
      if (!IsSymbolEnd(":")) ExpectStatementEnd();
      // Empty values mean Case Else, as a plain Case needs at least one expression. It must come
      // last: the loop ends, and a further Case fails where "End" is expected.
      const bool last = clause.values.empty();
      clause.body = ParseBlock({"case", "end"});
      stmt->cases.push_back(std::move(clause));
      if (last) break;
    }
    ExpectWord("end", "End Select");
    ExpectWord("select", "Select");
    return stmt;
  }

  StmtPtr ParseWith(int line) {
    Take();
    StmtPtr stmt = NewStmt(Stmt::Kind::kWith, line);
    stmt->value = ParseExpression();
    ExpectStatementEnd();
    stmt->body = ParseBlock({"end"});
    ExpectWord("end", "End With");
    ExpectWord("with", "With");
    return stmt;
  }

  // "target = value" or "target arguments": both start with a name.
  StmtPtr ParseAssignmentOrCall(int line) {
    ExprPtr target = ParseTarget(false);
    // The first "=" of a statement assigns and later ones compare: "a = b = c" gives a the result
    // of b = c.
    if (TakeSymbol("=")) {
      StmtPtr stmt = NewStmt(Stmt::Kind::kAssign, line);
      stmt->target = std::move(target);
      stmt->value = ParseExpression();
      return stmt;
    }
    StmtPtr stmt = NewStmt(Stmt::Kind::kCall, line);
    if (AtStatementEnd()) {
      if (target->kind == Expr::Kind::kCall) {
        // "f(a)": the parentheses are the argument's, which goes by value.
        stmt->arguments = std::move(target->arguments);
        // Three cases: "f()" has no arguments and "f(a, b)" two, both with argumentsInParens set;
        // "f(a)" has its one argument wrapped. Paren reads the node it is given, so null must not
        // reach it.
        if (stmt->arguments.size() == 1 && stmt->arguments[0]) {
          stmt->arguments[0] = Paren(std::move(stmt->arguments[0]));
        } else {
          stmt->argumentsInParens = true;
        }
        stmt->target = std::move(target->left);
      } else {
        stmt->target = std::move(target);
      }
      return stmt;
    }
    stmt->target = std::move(target);
    stmt->arguments = ParseArgumentList();
    return stmt;
  }

  // Arguments of a call statement: "a, , b" (one left out).
  std::vector<ExprPtr> ParseArgumentList() {
    std::vector<ExprPtr> arguments;
    for (;;) {
      if (IsSymbol(",")) {
        arguments.push_back(nullptr);
      } else {
        arguments.push_back(ParseExpression());
      }
      if (!TakeSymbol(",")) break;
      if (AtStatementEnd()) arguments.push_back(nullptr);
    }
    return arguments;
  }

  // The name, member or element that a statement assigns or calls. In a
  // call statement, parentheses after a blank ("f (a), b") open its
  // arguments, unless the target goes on after them ("a (1) = 2").
  ExprPtr ParseTarget(bool parensAreTarget) {
    Nesting nesting(*this);
    const int line = Peek().line;
    ExprPtr target;
    if (IsSymbol(".")) {
      Take();
      target = Member(WithExpr(line), MemberName(), line);
    } else {
      target = NameExpr(ExpectName(), line);
    }
    for (;;) {
      // "f .x" gives f the member x of a With's object.
      if (IsSymbol(".") && !Peek().spaceBefore) {
        Take();
        target = Member(std::move(target), MemberName(), line);
      } else if (IsSymbol("(") && (parensAreTarget || !Peek().spaceBefore || TargetGoesOnAfterParens())) {
        // An element and a call have the same form, so both become a kCall node; the parser does
        // not know which names are arrays.
        target = CallExpr(std::move(target), ParseParenthesizedArguments(), line);
      } else {
        return target;
      }
    }
  }

  // Looks on without taking tokens. It is called with "(" in front, finds the ")" that closes it
  // and tests what follows: "=" in "a (1) = 2" gives true, "," in "f (a), b" false. Parentheses
  // within strings do not count, being part of a string token. An unclosed one runs to the end of
  // the statement and gives false.
  bool TargetGoesOnAfterParens() const {
    int depth = 0;
    for (std::size_t ahead = 0;; ++ahead) {
      const Token& token = Peek(ahead);
      if (token.kind == Token::Kind::kEnd || token.kind == Token::Kind::kEndOfStatement) return false;
      if (token.kind != Token::Kind::kSymbol) continue;
      if (token.text == "(") ++depth;
      if (token.text == ")" && --depth == 0) {
        return IsSymbol("=", ahead + 1) || IsSymbol(".", ahead + 1) || IsSymbol("(", ahead + 1);
      }
    }
  }

  std::string MemberName() {
    const Token& token = Peek();
    if (token.kind != Token::Kind::kName) Fail("Expected identifier instead of " + Describe());
    return Take().text;  // any word, keywords too: obj.Select, obj.End
  }

  std::vector<ExprPtr> ParseParenthesizedArguments() {
    ExpectSymbol("(");
    std::vector<ExprPtr> arguments;
    if (TakeSymbol(")")) return arguments;
    for (;;) {
      // A null is an omitted argument: "(a, , b)" gives three entries and "(a,)" two, but "()"
      // none.
      arguments.push_back(IsSymbol(",") || IsSymbol(")") ? nullptr : ParseExpression());
      if (TakeSymbol(")")) return arguments;
      ExpectSymbol(",");
    }
  }

  // --- Expressions, loosest first. ------------------------------------------

  ExprPtr ParseExpression() {
    Nesting nesting(*this);
    return ParseBinaryWords(0);
  }

  // Imp, Eqv, Xor, Or, And: each binds looser than the next.
  ExprPtr ParseBinaryWords(int level) {
    static constexpr std::string_view kWords[] = {"imp", "eqv", "xor", "or", "and"};
    if (level == 5) return ParseNot();
    ExprPtr left = ParseBinaryWords(level + 1);
    // Operators of one level group from the left, since the right operand is read one level
    // tighter: "a Or b Or c" is (a Or b) Or c.
    while (IsWord(kWords[level])) {
      const int line = Take().line;
      left = Binary(std::string(kWords[level]), std::move(left), ParseBinaryWords(level + 1), line);
    }
    return left;
  }

  ExprPtr ParseNot() {
    if (IsWord("not")) {
      Nesting nesting(*this);
      const int line = Take().line;
      // Not takes the whole comparison after it: "Not a = b" is Not (a = b). The call to itself
      // allows "Not Not a".
      return Unary("not", ParseNot(), line);
    }
    return ParseComparison();
  }

  ExprPtr ParseComparison() {
    ExprPtr left = ParseArithmetic(0);
    for (;;) {
      std::string op;
      for (const std::string_view symbol : {"=", "<>", "<", ">", "<=", ">="}) {
        if (IsSymbol(symbol)) op = symbol;
      }
      if (op.empty() && IsWord("is")) op = "is";
      if (op.empty()) return left;
      const int line = Take().line;
      // Is and the comparison signs share one level and group from the left, so "a < b = c"
      // compares the result of a < b with c.
      left = Binary(op, std::move(left), ParseArithmetic(0), line);
    }
  }

  // "&", then "+" and "-", Mod, "\", "*" and "/": each binds looser than
  // the next.
  ExprPtr ParseArithmetic(int level) {
    static constexpr std::string_view kLevels[][2] = {{"&"}, {"+", "-"}, {"mod"}, {"\\"}, {"*", "/"}};
    if (level == static_cast<int>(std::size(kLevels))) return ParseNegation();
    ExprPtr left = ParseArithmetic(level + 1);
    for (;;) {
      std::string op;
      for (const std::string_view candidate : kLevels[level]) {
        // The rows of one operator have an empty second entry, which is passed over. Mod is a name
        // token and the rest are symbols. "7 Mod 2 * 2" is 7 Mod 4, as "*" is read at a deeper
        // level.
        if (!candidate.empty() && (candidate == "mod" ? IsWord(candidate) : IsSymbol(candidate))) op = candidate;
      }
      if (op.empty()) return left;
      const int line = Take().line;
      left = Binary(op, std::move(left), ParseArithmetic(level + 1), line);
    }
  }

  // "-2 ^ 2" is -4: negation binds looser than "^".
  ExprPtr ParseNegation() {
    if (IsSymbol("-") || IsSymbol("+")) {
      Nesting nesting(*this);
      const Token& op = Take();
      const std::string text = op.text;
      const int line = op.line;
      ExprPtr operand = ParseNegation();
      return text == "-" ? Unary("-", std::move(operand), line) : Unary("+", std::move(operand), line);
    }
    return ParsePower();
  }

  ExprPtr ParsePower() {
    ExprPtr left = ParsePostfix();
    // Groups from the left: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2, that is 64.
    while (IsSymbol("^")) {
      const int line = Take().line;
      ExprPtr right;
      if (IsSymbol("-") || IsSymbol("+")) {
        Nesting nesting(*this);
        const bool negative = Take().text == "-";
        // One sign is allowed in front of an exponent and covers just that operand: "2 ^ -1 ^ 2"
        // is (2 ^ -1) ^ 2, that is 0.25. A plus leaves no node here.
        right = negative ? Unary("-", ParsePostfix(), line) : ParsePostfix();
      } else {
        right = ParsePostfix();
      }
      left = Binary("^", std::move(left), std::move(right), line);
    }
    return left;
  }

  ExprPtr ParsePostfix() {
    Nesting nesting(*this);
    const int line = Peek().line;
    ExprPtr value = ParsePrimary();
    const bool nameLike =
        value->kind == Expr::Kind::kName || value->kind == Expr::Kind::kMember || value->kind == Expr::Kind::kParen;
    // Literals take no suffix. A parenthesized value takes ".b" but not "(1)" directly; after the
    // member, parentheses are read again.
    if (!nameLike) return value;
    for (;;) {
      if (IsSymbol(".")) {
        Take();
        value = Member(std::move(value), MemberName(), line);
      } else if (IsSymbol("(") && value->kind != Expr::Kind::kParen) {
        value = CallExpr(std::move(value), ParseParenthesizedArguments(), line);
      } else {
        return value;
      }
    }
  }

  ExprPtr ParsePrimary() {
    const Token& token = Peek();
    const int line = token.line;
    switch (token.kind) {
      case Token::Kind::kNumber: {
        ExprPtr e = NewExpr(Expr::Kind::kNumber, line);
        e->number = Take().number;
        return e;
      }
      case Token::Kind::kString: {
        ExprPtr e = NewExpr(Expr::Kind::kString, line);
        e->text = Take().text;
        return e;
      }
      case Token::Kind::kDate: {
        ExprPtr e = NewExpr(Expr::Kind::kDate, line);
        e->text = Take().text;
        return e;
      }
      case Token::Kind::kSymbol:
        if (token.text == "(") {
          Take();
          ExprPtr inner = ParseExpression();
          ExpectSymbol(")");
          // The parentheses stay in the tree as a node, which is how "f (a)" differs from "f a".
          return Paren(std::move(inner));
        }
        if (token.text == ".") {
          Take();
          return Member(WithExpr(line), MemberName(), line);
        }
        break;
      case Token::Kind::kName: {
        if (token.bracketed) return NameExpr(Take().text, line);
        const std::string word = LowerName(token.text);
        const std::pair<std::string_view, Expr::Kind> literals[] = {
            {"true", Expr::Kind::kTrue}, {"false", Expr::Kind::kFalse},     {"empty", Expr::Kind::kEmpty},
            {"null", Expr::Kind::kNull}, {"nothing", Expr::Kind::kNothing},
        };
        for (const auto& [literal, kind] : literals) {
          if (word == literal) {
            Take();
            return NewExpr(kind, line);
          }
        }
        if (const Unsupported* u = UnsupportedWord(word)) FailUnsupported(*u);
        if (IsReserved(word)) break;
        return NameExpr(Take().text, line);
      }
      default:
        break;
    }
    Fail("Expected expression instead of " + Describe());
  }

  // --- Tree nodes. -----------------------------------------------------------

  static ExprPtr NewExpr(Expr::Kind kind, int line) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = line;
    return e;
  }
  static ExprPtr NameExpr(std::string name, int line) {
    ExprPtr e = NewExpr(Expr::Kind::kName, line);
    e->text = std::move(name);
    return e;
  }
  static ExprPtr WithExpr(int line) { return NewExpr(Expr::Kind::kWith, line); }
  static ExprPtr Member(ExprPtr object, std::string name, int line) {
    ExprPtr e = NewExpr(Expr::Kind::kMember, line);
    e->left = std::move(object);
    e->text = std::move(name);
    return e;
  }
  static ExprPtr CallExpr(ExprPtr target, std::vector<ExprPtr> arguments, int line) {
    ExprPtr e = NewExpr(Expr::Kind::kCall, line);
    e->left = std::move(target);
    e->arguments = std::move(arguments);
    return e;
  }
  static ExprPtr Paren(ExprPtr inner) {
    ExprPtr e = NewExpr(Expr::Kind::kParen, inner->line);
    e->left = std::move(inner);
    return e;
  }
  static ExprPtr Unary(std::string op, ExprPtr operand, int line) {
    ExprPtr e = NewExpr(Expr::Kind::kUnary, line);
    e->text = std::move(op);
    e->left = std::move(operand);
    return e;
  }
  static ExprPtr Binary(std::string op, ExprPtr left, ExprPtr right, int line) {
    ExprPtr e = NewExpr(Expr::Kind::kBinary, line);
    e->text = std::move(op);
    e->left = std::move(left);
    e->right = std::move(right);
    return e;
  }

  std::vector<Token> m_tokens;
  std::size_t m_pos = 0;
  int m_depth = 0;
  int m_singleLineIf = 0;  // how many single-line Ifs are being read
};

}  // namespace

Parsed Parse(std::string_view source) {
  Parsed parsed;
  Lexed lexed = Tokenize(source);
  // Parsing does not start after a lexical error, so that one is reported even if a syntax error
  // stands before it.
  if (lexed.error) {
    parsed.error = lexed.error;
    return parsed;
  }
  try {
    parsed.script = Parser(std::move(lexed.tokens)).ParseScript();
  } catch (const Failure& failure) {
    parsed.error = failure.diagnostic;
    parsed.script = {};
  }
  return parsed;
}

}  // namespace web::vbscript
