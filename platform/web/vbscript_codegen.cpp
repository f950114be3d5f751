/*
 * Turns a parsed script into the text of one JavaScript function handed to `$vbs.block`, with code
 * kept on the lines of its source. Run first collects the names the block makes global, then
 * writes the prologue, then merges procedures and statements by line, and last declares the
 * globals to the page's names. Expression methods return text, mostly calls on the run-time object
 * `$`, while statement methods append to one output string in source order. Names are resolved
 * against the innermost scope, so a scope must be on the stack before an expression is generated.
 * An error in the script is thrown as a Failure, which GenerateJavaScript turns into a diagnostic.
 */
#include "platform/web/vbscript_codegen.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/web/vbscript_builtins.h"

namespace web::vbscript {
namespace {

// Thrown inside the generator only.
struct Failure {
  Diagnostic diagnostic;
};

std::string JsNumber(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // whatever the locale: 0.1 stays "0.1". The text has no terminating null, so its end comes from
  // result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string text(buffer, result.ptr);
  // The parentheses keep the sign with its number wherever the text is spliced in: -2 becomes
  // "(-2)".
  return value < 0 ? "(" + text + ")" : text;
}

// A local's name in JavaScript: "$" and the lower-case name, with bytes
// that JavaScript names cannot have written as "$HH" ("$" is in no name of
// VBScript, so no two names meet).
std::string LocalName(const std::string& lower) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string js = "$";
  for (const char c : lower) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
      js += c;
    } else {
      // The cast keeps bytes from 0x80 up positive where char is signed; otherwise the shift would
      // index outside kHex. A name of the single byte 0xE9 becomes "$$e9". Upper-case letters
      // would be escaped as well, so the name has to be lowered before.
      const auto byte = static_cast<unsigned char>(c);
      js += '$';
      js += kHex[byte >> 4];
      js += kHex[byte & 15];
    }
  }
  return js;
}

// Tells whether `e` is a literal as written, for the flags that Binary and EmitSelect pass to
// comparisons. A minus directly before a number counts, so -5 is a literal, but -x is not. Named
// constants are names here and do not count, nor do dates, Empty, Null and Nothing.
bool IsLiteral(const Expr& e) {
  switch (e.kind) {
    case Expr::Kind::kNumber:
    case Expr::Kind::kString:
    case Expr::Kind::kTrue:
    case Expr::Kind::kFalse:
      return true;
    case Expr::Kind::kUnary:
      return e.text == "-" && e.left->kind == Expr::Kind::kNumber;
    default:
      return false;
  }
}

// Calls `visit` for every statement of `block`, nested ones too.
template <typename Visit>
void VisitStatements(const Block& block, Visit& visit) {
  // A statement comes before those nested in it, and body, ElseIf, Else and Case parts follow in
  // source order. The declarations rely on this, because a constant may use one declared before
  // it. `visit` is a plain reference, so callers pass a named lambda.
  for (const StmtPtr& stmt : block) {
    visit(*stmt);
    VisitStatements(stmt->body, visit);
    for (const ElseIf& branch : stmt->elseIfs) VisitStatements(branch.body, visit);
    VisitStatements(stmt->elseBody, visit);
    for (const CaseClause& clause : stmt->cases) VisitStatements(clause.body, visit);
  }
}

// Calls `visit` for every call made in `e`, nested ones too.
template <typename Visit>
void VisitCalls(const Expr* e, Visit& visit) {
  // Null is allowed, so optional parts such as a missing Step or an omitted argument need no check
  // by the caller.
  if (e == nullptr) return;
  // The callee is in `left`. The outer call is reported first: for f(g(x)) the arguments of f,
  // then those of g.
  if (e->kind == Expr::Kind::kCall) visit(*e->left, e->arguments);
  VisitCalls(e->left.get(), visit);
  VisitCalls(e->right.get(), visit);
  for (const ExprPtr& argument : e->arguments) VisitCalls(argument.get(), visit);
}

// Generates one script and is then spent: Run moves the output away, and the line, the temporary
// counter and the procedure index only grow.
class Generator {
 public:
  explicit Generator(PageNames& names) : m_names(names) {}

  std::string Run(const Script& script, int lines) {
    // The globals come first because the prologue and ProcedureScope both depend on them. The
    // block's scope is pushed next and stays at the bottom of the stack, since the prologue
    // already resolves names through it.
    CollectBlockGlobals(script);
    m_scopes.push_back(BlockScope(script));
    EmitPrologue(script);
    // Procedures and statements in the order of their lines.
    std::size_t p = 0;
    std::size_t s = 0;
    while (p < script.procedures.size() || s < script.body.size()) {
      const bool procedureFirst = s == script.body.size() ||
                                  (p < script.procedures.size() && script.procedures[p].line <= script.body[s]->line);
      if (procedureFirst) {
        EmitProcedure(script.procedures[p++]);
      } else {
        EmitStatement(*script.body[s++]);
      }
    }
    // Pads the output so that it reaches line `lines` before the closing brackets.
    Line(lines);
    m_out += "});";
    // Reached only when nothing failed, so a block that is rejected declares no names to the page.
    for (const auto& [lower, global] : m_blockGlobals) m_names.Declare(lower, global);
    return std::move(m_out);
  }

 private:
  // The names and the error mode that hold while one procedure, or the block's own code, is
  // generated.
  struct Scope {
    const Procedure* procedure = nullptr;         // null: the block's own statements
    std::map<std::string, std::string> locals;    // lower-case name -> JavaScript name
    std::map<std::string, std::string> implicit;  // assigned, not declared: the window's if it has them
    std::string functionName;                     // lower case, in a Function
    // Set when an On Error statement stands anywhere in the scope, however deeply nested. It only
    // decides whether guarding code is written; whether errors are skipped at a given moment is up
    // to the run-time flag `$_oe`.
    bool handlesErrors = false;
  };
  struct Loop {
    char kind;  // 'f' For, 'd' Do, 'w' While
    std::string label;
  };
  // What a name stands for where it is used. kReturn is a function's own name inside its body.
  // kImplicit is settled at run time by a flag taken when the procedure starts. kGlobal also
  // covers names that nothing has declared.
  enum class NameKind { kLocal, kImplicit, kReturn, kGlobal, kProcedure, kConstant, kBuiltin, kErr };
  struct Name {
    NameKind kind = NameKind::kGlobal;
    std::string js;        // a local's name, or a constant's literal
    std::string spelling;  // a global's
    std::string lower;
    // Set for global names, procedures and a function's own name when the block or the page knows
    // them; otherwise null, as for locals and constants.
    const GlobalName* global = nullptr;
  };

  [[noreturn]] static void Fail(int line, std::string message) { throw Failure{{line, std::move(message)}}; }

  // --- Output, line for line. -----------------------------------------------

  void Line(int line) {
    while (m_line < line) {
      m_out += '\n';
      ++m_line;
    }
  }
  void Emit(std::string_view code) { m_out += code; }
  // The counter is shared by the kinds and never reset. That matters because `var` belongs to the
  // whole JavaScript function: a nested loop must not reuse the variables of the loop around it. A
  // first For takes $_t1, $_e2, $_s3 and $_L4.
  std::string Temp(std::string_view kind) { return "$_" + std::string(kind) + std::to_string(++m_temps); }

  Scope& Current() { return m_scopes.back(); }
  bool HandlesErrors() const { return m_scopes.back().handlesErrors; }

  // --- Names. ---------------------------------------------------------------

  const GlobalName* FindGlobal(const std::string& lower) const {
    // The block's own entry wins over the page's, so a procedure defined again here is called with
    // its new parameter list.
    const auto found = m_blockGlobals.find(lower);
    return found != m_blockGlobals.end() ? &found->second : m_names.Find(lower);
  }

  // Records a name that the block makes global. The first spelling of a variable is kept and later
  // ones change nothing, whereas a procedure replaces whatever the block had under that name.
  void DeclareBlockGlobal(const std::string& spelling, bool procedure = false, std::vector<bool> byReference = {}) {
    const std::string lower = LowerName(spelling);
    GlobalName name{spelling, procedure, std::move(byReference)};
    auto found = m_blockGlobals.find(lower);
    if (found == m_blockGlobals.end()) {
      // A variable the page already knows takes over the page's entry with its spelling: where the
      // page has "Total", an assignment to "total" here sets "Total". A procedure does not,
      // because its own parameters must count.
      if (const GlobalName* page = m_names.Find(lower); page != nullptr && !procedure) name = *page;
      m_blockGlobals.emplace(lower, std::move(name));
    } else if (procedure) {
      found->second = std::move(name);
    }
  }

  // Procedures are entered before variables, so a name used for both stays a procedure.
  void CollectBlockGlobals(const Script& script) {
    for (const Procedure& procedure : script.procedures) {
      std::vector<bool> byReference;
      for (const Parameter& parameter : procedure.parameters) byReference.push_back(!parameter.byValue);
      // Looks only at this block's names: two procedures of one name in a block are an error, but
      // one block may redefine a procedure of another.
      const auto earlier = m_blockGlobals.find(LowerName(procedure.name));
      if (earlier != m_blockGlobals.end() && earlier->second.procedure) {
        Fail(procedure.line, "Name redefined: '" + procedure.name + "'");
      }
      DeclareBlockGlobal(procedure.name, true, std::move(byReference));
    }
    auto visit = [&](const Stmt& stmt) {
      for (const Declared& declared : stmt.declared) DeclareBlockGlobal(declared.name);
      // Assigning to an undeclared name in the block's own code makes it a global. Targets such as
      // a.b or a(1) change something that exists, so they declare nothing.
      if ((stmt.kind == Stmt::Kind::kAssign || stmt.kind == Stmt::Kind::kSet || stmt.kind == Stmt::Kind::kFor ||
           stmt.kind == Stmt::Kind::kForEach) &&
          stmt.target->kind == Expr::Kind::kName) {
        const std::string lower = LowerName(stmt.target->text);
        // These names are left out so that Resolve still sees what they are and Write can reject
        // the assignment. A Dim of such a name does declare it, and Resolve then finds the global
        // before the built-in.
        if (BuiltinConstant(lower).empty() && !IsBuiltinFunction(lower) && lower != "err") {
          DeclareBlockGlobal(stmt.target->text);
        }
      }
    };
    VisitStatements(script.body, visit);
  }

  // Leaves `locals` empty, since what the block's own code declares is global. Only the script's
  // body is searched: an On Error inside a procedure counts for that procedure alone.
  Scope BlockScope(const Script& script) {
    Scope scope;
    auto visit = [&](const Stmt& stmt) {
      if (stmt.kind == Stmt::Kind::kOnErrorResume || stmt.kind == Stmt::Kind::kOnErrorGoto0) scope.handlesErrors = true;
    };
    VisitStatements(script.body, visit);
    return scope;
  }

  // Works in two passes over the body. The first gathers the declared names, because a Dim
  // anywhere holds for the whole procedure; the second can then tell which assigned names are
  // declared nowhere. Needs the block's globals to be complete.
  Scope ProcedureScope(const Procedure& procedure) {
    Scope scope;
    scope.procedure = &procedure;
    if (procedure.isFunction) scope.functionName = LowerName(procedure.name);
    for (const Parameter& parameter : procedure.parameters) {
      const std::string lower = LowerName(parameter.name);
      // Parameters go in first; a later Dim of the same name finds the entry taken and leaves it.
      scope.locals.emplace(lower, LocalName(lower));
    }
    auto visit = [&](const Stmt& stmt) {
      if (stmt.kind == Stmt::Kind::kOnErrorResume || stmt.kind == Stmt::Kind::kOnErrorGoto0) scope.handlesErrors = true;
      if (stmt.kind == Stmt::Kind::kDim || stmt.kind == Stmt::Kind::kConst) {
        for (const Declared& declared : stmt.declared) {
          const std::string lower = LowerName(declared.name);
          scope.locals.emplace(lower, LocalName(lower));
        }
      }
    };
    VisitStatements(procedure.body, visit);
    // ReDim of a name no one declared makes a local, unless it is global.
    auto assigned = [&](const Stmt& stmt) {
      std::vector<std::string> names;
      if (stmt.kind == Stmt::Kind::kReDim) {
        for (const Declared& declared : stmt.declared) names.push_back(declared.name);
      }
      if ((stmt.kind == Stmt::Kind::kAssign || stmt.kind == Stmt::Kind::kSet || stmt.kind == Stmt::Kind::kFor ||
           stmt.kind == Stmt::Kind::kForEach) &&
          stmt.target->kind == Expr::Kind::kName) {
        names.push_back(stmt.target->text);
      }
      for (const std::string& name : names) {
        const std::string lower = LowerName(name);
        if (scope.locals.count(lower) != 0 || lower == scope.functionName || FindGlobal(lower) != nullptr) continue;
        if (!BuiltinConstant(lower).empty() || IsBuiltinFunction(lower) || lower == "err") continue;
        if (stmt.kind == Stmt::Kind::kReDim) {
          scope.locals.emplace(lower, LocalName(lower));
        } else {
          // Whether such a name belongs to the page is not known yet, so the choice between global
          // and local is left to the run-time flag that EmitProcedure declares.
          scope.implicit.emplace(lower, LocalName(lower));
        }
      }
    };
    VisitStatements(procedure.body, assigned);
    return scope;
  }

  // The order of the steps is the rule of what hides what: locals, the function's own name,
  // implicit names, globals, and only then constants, Err and the built-in functions. A script's
  // own name therefore hides a built-in one.
  Name Resolve(const std::string& spelling) const {
    Name name;
    name.lower = LowerName(spelling);
    name.spelling = spelling;
    const Scope& scope = m_scopes.back();
    if (const auto local = scope.locals.find(name.lower); local != scope.locals.end()) {
      name.kind = NameKind::kLocal;
      name.js = local->second;
      return name;
    }
    if (!scope.functionName.empty() && name.lower == scope.functionName) {
      name.kind = NameKind::kReturn;
      name.global = FindGlobal(name.lower);
      return name;
    }
    if (const auto implicit = scope.implicit.find(name.lower); implicit != scope.implicit.end()) {
      name.kind = NameKind::kImplicit;
      name.js = implicit->second;
      return name;
    }
    if (const GlobalName* global = FindGlobal(name.lower)) {
      name.kind = global->procedure ? NameKind::kProcedure : NameKind::kGlobal;
      // The declared spelling replaces the one used here, since JavaScript tells upper from lower
      // case: after `Dim count`, COUNT is read as "count".
      name.spelling = global->spelling;
      name.global = global;
      return name;
    }
    if (const std::string_view constant = BuiltinConstant(name.lower); !constant.empty()) {
      name.kind = NameKind::kConstant;
      name.js = constant;
      return name;
    }
    if (name.lower == "err") {
      name.kind = NameKind::kErr;
      return name;
    }
    if (IsBuiltinFunction(name.lower)) {
      name.kind = NameKind::kBuiltin;
      return name;
    }
    return name;  // a global of the page's JavaScript, or of the window
  }

  // Gives the expression that reads a name used without arguments. A function's own name yields
  // the result so far and does not call the function again, while a built-in is called: Now
  // becomes `$.b.now()`.
  std::string Read(const Name& name) const {
    switch (name.kind) {
      case NameKind::kLocal:
        return name.js;
      case NameKind::kImplicit:
        return "(" + name.js + "$g ? $.get(" + JsString(name.spelling) + ") : " + name.js + ")";
      case NameKind::kReturn:
        return "$_r";
      case NameKind::kGlobal:
        return "$.get(" + JsString(name.spelling) + ")";
      case NameKind::kProcedure:  // read alone, a procedure is called
        return "$.callg(" + JsString(name.spelling) + ", [])";
      case NameKind::kConstant:
        return name.js;
      case NameKind::kBuiltin:
        return "$.b." + name.lower + "()";
      case NameKind::kErr:
        return "$.err";
    }
    return "undefined";
  }

  // Gives an assignment as an expression, not a statement, so that it also fits into the header of
  // a For.
  std::string Write(const Name& name, const std::string& value, int line) const {
    switch (name.kind) {
      case NameKind::kLocal:
        return name.js + " = " + value;
      case NameKind::kImplicit:
        // `value` appears in both branches, but only one of them runs, so it is evaluated once.
        return "(" + name.js + "$g ? $.set(" + JsString(name.spelling) + ", " + value + ") : " + name.js + " = " +
               value + ")";
      case NameKind::kReturn:
        return "$_r = " + value;
      case NameKind::kGlobal:
      case NameKind::kProcedure:
        return "$.set(" + JsString(name.spelling) + ", " + value + ")";
      case NameKind::kConstant:
      case NameKind::kBuiltin:
      case NameKind::kErr:
        break;
    }
    Fail(line, "Illegal assignment: '" + name.spelling + "'");
  }

  // Whether a variable given for a parameter may be written back.
  static bool IsVariable(const Name& name) {
    // Procedures are left out because writing back would overwrite the global that holds them. For
    // constants, built-ins and Err, Write would reject the whole block.
    return name.kind == NameKind::kLocal || name.kind == NameKind::kImplicit || name.kind == NameKind::kReturn ||
           name.kind == NameKind::kGlobal;
  }

  // --- Expressions. ---------------------------------------------------------

  std::string WithObject(int line) const {
    // The innermost With applies; a leading dot outside of any With is an error of the script.
    if (m_withs.empty()) Fail(line, "Invalid or unqualified reference");
    return m_withs.back();
  }

  std::string Arguments(const std::vector<ExprPtr>& arguments) {
    std::string js;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) js += ", ";
      // An omitted argument still takes its place, so that the later ones keep their positions:
      // f(1, , 3) passes `1, undefined, 3`.
      js += arguments[i] ? Value(*arguments[i]) : "undefined";
    }
    return js;
  }

  // A call of `target` with `arguments`, or an index, or a default member.
  std::string Call(const Expr& target, const std::vector<ExprPtr>& arguments, int line) {
    const std::string list = "[" + Arguments(arguments) + "]";
    if (target.kind == Expr::Kind::kMember) {
      return "$.callm(" + Object(*target.left, line) + ", " + JsString(target.text) + ", " + list + ")";
    }
    // The callee is itself a computed value, as in f(1)(2), where the second list indexes the
    // result of the first.
    if (target.kind != Expr::Kind::kName) return "$.index(" + Value(target) + ", " + list + ")";
    const Name name = Resolve(target.text);
    switch (name.kind) {
      // Calls and indexing look alike in VBScript. A name that holds a value is indexed, so with a
      // local a, a(1) becomes `$.index($a, [1])`.
      case NameKind::kLocal:
      case NameKind::kImplicit:
      case NameKind::kConstant:
      case NameKind::kErr:
        return "$.index(" + Read(name) + ", " + list + ")";
      case NameKind::kBuiltin:
        return "$.b." + name.lower + "(" + Arguments(arguments) + ")";
      case NameKind::kReturn:  // with arguments, the function calls itself
      case NameKind::kGlobal:
      case NameKind::kProcedure:
        break;
    }
    // For the function's own name Resolve keeps the spelling used here, so the declared one is
    // taken from the global.
    const std::string callee =
        JsString(name.kind == NameKind::kReturn && name.global != nullptr ? name.global->spelling : name.spelling);
    // The variables given for parameters by reference get back what the
    // procedure left in them.
    std::string writeBack;
    // With a known procedure its parameter list decides which variables can come back. With an
    // unknown callee each variable is offered, and the test in the callback decides at run time.
    const bool known = name.global != nullptr && name.global->procedure;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      // Only a bare name is passed by reference. In parentheses, as in f((x)), it is another kind
      // of expression and keeps its value.
      if (!arguments[i] || arguments[i]->kind != Expr::Kind::kName) continue;
      if (known && (i >= name.global->byReference.size() || !name.global->byReference[i])) continue;
      const Name argument = Resolve(arguments[i]->text);
      if (!IsVariable(argument)) continue;
      const std::string index = std::to_string(i);
      // The `in` test skips the holes that CopiedOut leaves for parameters that were not changed.
      // For local variables, `Swap a, b` becomes `$.callr("Swap", [$a, $b], function ($_o) { if (0
      // in $_o) $a = $_o[0]; if (1 in $_o) $b = $_o[1]; })`.
      writeBack += "if (" + index + " in $_o) " + Write(argument, "$_o[" + index + "]", line) + "; ";
    }
    if (writeBack.empty()) return "$.callg(" + callee + ", " + list + ")";
    return "$.callr(" + callee + ", " + list + ", function ($_o) { " + writeBack + "})";
  }

  // The object of a member: ".x" in a With, or any value.
  std::string Object(const Expr& e, int line) {
    if (e.kind == Expr::Kind::kWith) return WithObject(line);
    return Value(e);
  }

  // Gives the JavaScript text of an expression, going down through its operands. Empty becomes
  // undefined, while Null and Nothing both become null, so the generated code does not tell those
  // two apart.
  std::string Value(const Expr& e) {
    switch (e.kind) {
      case Expr::Kind::kNumber:
        return JsNumber(e.number);
      case Expr::Kind::kString:
        return JsString(e.text);
      case Expr::Kind::kDate:
        return "$.dateLiteral(" + JsString(e.text) + ")";
      case Expr::Kind::kTrue:
        return "true";
      case Expr::Kind::kFalse:
        return "false";
      case Expr::Kind::kEmpty:
        return "undefined";
      case Expr::Kind::kNull:
      case Expr::Kind::kNothing:
        return "null";
      case Expr::Kind::kName:
        return Read(Resolve(e.text));
      case Expr::Kind::kWith:
        return WithObject(e.line);
      case Expr::Kind::kMember:
        return "$.getm(" + Object(*e.left, e.line) + ", " + JsString(e.text) + ")";
      case Expr::Kind::kCall:
        return Call(*e.left, e.arguments, e.line);
      case Expr::Kind::kParen:
        return "(" + Value(*e.left) + ")";
      case Expr::Kind::kUnary:
        if (e.text == "not") return "$.not(" + Value(*e.left) + ")";
        return std::string(e.text == "-" ? "$.neg(" : "$.plus(") + Value(*e.left) + ")";
      case Expr::Kind::kBinary:
        return Binary(e);
    }
    return "undefined";
  }

  std::string Binary(const Expr& e) {
    static const std::map<std::string, std::string> kOperators = {
        {"&", "cat"}, {"+", "add"},   {"-", "sub"}, {"*", "mul"},   {"/", "div"},   {"\\", "idiv"}, {"mod", "mod"},
        {"^", "pow"}, {"=", "eq"},    {"<>", "ne"}, {"<", "lt"},    {">", "gt"},    {"<=", "le"},   {">=", "ge"},
        {"is", "is"}, {"and", "and"}, {"or", "or"}, {"xor", "xor"}, {"eqv", "eqv"}, {"imp", "imp"},
    };
    // The operator must be one of these keys, words in lower case; `at` throws for anything else.
    const std::string& op = kOperators.at(e.text);
    std::string js = "$." + op + "(" + Value(*e.left) + ", " + Value(*e.right);
    const bool comparison = op == "eq" || op == "ne" || op == "lt" || op == "gt" || op == "le" || op == "ge";
    if (comparison) {
      // A literal takes the type of the other side, as in the original's engine.
      const int literals = (IsLiteral(*e.left) ? 1 : 0) | (IsLiteral(*e.right) ? 2 : 0);
      if (literals != 0) js += ", " + std::to_string(literals);
    }
    return js + ")";
  }

  // A value assigned without Set: an array is copied, as VBScript's are values.
  std::string Assigned(const Expr& e) {
    const std::string value = Value(e);
    return e.kind == Expr::Kind::kName ? "$.cp(" + value + ")" : value;
  }

  // A condition; under On Error Resume Next a failing one counts as `onError`.
  std::string Condition(const Expr& e, bool onError) {
    std::string test = "$.bool(" + Value(e) + ")";
    if (!HandlesErrors()) return test;
    // The test is wrapped in a function so that it is evaluated inside `$.cond`. As a plain
    // argument it would throw before `$.cond` was entered.
    return "$.cond(function () { return " + test + "; }, $_oe, " + (onError ? "true" : "false") + ")";
  }

  // A value computed once; under On Error Resume Next a failing one is `onError`.
  std::string Guarded(const std::string& value, const std::string& onError) {
    // Unlike in Condition, `onError` is JavaScript text, and the result can be any value.
    if (!HandlesErrors()) return value;
    return "$.cond(function () { return " + value + "; }, $_oe, " + onError + ")";
  }

  // --- Statements. ----------------------------------------------------------

  void EmitSimple(int line, const std::string& code) {
    Line(line);
    // Each statement gets a `try` of its own, so that after a failure the next one still runs, as
    // Resume Next asks. Compound statements do not come through here, because a single `try`
    // around them would drop the rest of their bodies.
    if (HandlesErrors()) {
      Emit("try { " + code + "; } catch ($_e) { $.onerr($_e, $_oe); } ");
    } else {
      Emit(code + "; ");
    }
  }

  void EmitBlock(const Block& block) {
    for (const StmtPtr& stmt : block) EmitStatement(*stmt);
  }

  std::string Bounds(const Declared& declared) {
    std::string js = "[";
    for (std::size_t i = 0; i < declared.bounds.size(); ++i) js += (i > 0 ? ", " : "") + Value(*declared.bounds[i]);
    return js + "]";
  }

  void EmitStatement(const Stmt& stmt) {
    switch (stmt.kind) {
      case Stmt::Kind::kAssign:
      case Stmt::Kind::kSet:
        // Set stores the value as it is; a plain assignment goes through Assigned, which copies an
        // array held by a name.
        return EmitSimple(
            stmt.line,
            Assignment(*stmt.target, stmt.kind == Stmt::Kind::kSet ? Value(*stmt.value) : Assigned(*stmt.value),
                       stmt.line));
      case Stmt::Kind::kCall:
        return EmitSimple(stmt.line, Call(*stmt.target, stmt.arguments, stmt.line));
      case Stmt::Kind::kDim:
      case Stmt::Kind::kConst:
        // Declared when the procedure or block starts.
        return;
      case Stmt::Kind::kReDim:
        for (const Declared& declared : stmt.declared) {
          const Name name = Resolve(declared.name);
          // Each array is a statement of its own, so under Resume Next a failing one does not stop
          // the others. The old value is passed along for Preserve.
          EmitSimple(stmt.line, Write(name,
                                      "$.redim(" + Read(name) + ", " + Bounds(declared) + ", " +
                                          (stmt.preserve ? "true" : "false") + ")",
                                      stmt.line));
        }
        return;
      case Stmt::Kind::kErase: {
        const Name name = Resolve(stmt.target->text);
        return EmitSimple(stmt.line, Write(name, "$.erase(" + Read(name) + ")", stmt.line));
      }
      case Stmt::Kind::kRandomize:
        return EmitSimple(stmt.line, "$.randomize(" + (stmt.value ? Value(*stmt.value) : std::string()) + ")");
      case Stmt::Kind::kOnErrorResume:
        Line(stmt.line);
        // The flag changes where the statement stands. Each generated procedure has its own
        // `$_oe`, so its setting ends with the call.
        return Emit("$_oe = true; $.err.Clear(); ");
      case Stmt::Kind::kOnErrorGoto0:
        Line(stmt.line);
        return Emit("$_oe = false; $.err.Clear(); ");
      case Stmt::Kind::kExit:
        return EmitExit(stmt);
      case Stmt::Kind::kIf:
        return EmitIf(stmt);
      case Stmt::Kind::kFor:
        return EmitFor(stmt);
      case Stmt::Kind::kForEach:
        return EmitForEach(stmt);
      case Stmt::Kind::kDo:
      case Stmt::Kind::kWhile:
        return EmitLoop(stmt);
      case Stmt::Kind::kSelect:
        return EmitSelect(stmt);
      case Stmt::Kind::kWith:
        return EmitWith(stmt);
      case Stmt::Kind::kNothing:
        return;
    }
  }

  // `value` is finished JavaScript text and goes in last, whatever the target's form.
  std::string Assignment(const Expr& target, const std::string& value, int line) {
    switch (target.kind) {
      case Expr::Kind::kName:
        return Write(Resolve(target.text), value, line);
      case Expr::Kind::kMember:
        return "$.setm(" + Object(*target.left, line) + ", " + JsString(target.text) + ", " + value + ")";
      case Expr::Kind::kCall: {
        const std::string list = "[" + Arguments(target.arguments) + "]";
        const Expr& callee = *target.left;
        if (callee.kind == Expr::Kind::kMember) {
          // Object and member name are passed apart, not read first, so that o.Item(1) = v can set
          // an indexed property of `o`.
          return "$.setidxm(" + Object(*callee.left, line) + ", " + JsString(callee.text) + ", " + list + ", " + value +
                 ")";
        }
        return "$.setidx(" + Value(callee) + ", " + list + ", " + value + ")";
      }
      default:
        Fail(line, "Illegal assignment");
    }
  }

  void EmitExit(const Stmt& stmt) {
    Line(stmt.line);
    if (stmt.text == "sub" || stmt.text == "function") {
      const Procedure* procedure = Current().procedure;
      // The keyword must match the kind of procedure around it: Exit Sub in a Function is an
      // error, and so is either form in the block's own code.
      if (procedure == nullptr || procedure->isFunction != (stmt.text == "function")) {
        Fail(stmt.line, "Invalid 'Exit' statement");
      }
      // The return leaves through the `finally` that EmitProcedure writes, so changed parameters
      // are still handed back.
      return Emit("return $_r; ");
    }
    const char kind = stmt.text == "for" ? 'f' : 'd';
    // Takes the innermost loop of the asked kind and passes over others, so an Exit For inside a
    // Do inside a For leaves the For. The label is what makes that possible, as a bare `break`
    // would end only the Do. While loops match neither kind.
    for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
      if (loop->kind == kind) return Emit("break " + loop->label + "; ");
    }
    Fail(stmt.line, "Invalid 'Exit' statement");
  }

  void EmitIf(const Stmt& stmt) {
    Line(stmt.line);
    // True means that a failing condition enters the body, as Resume Next goes on with the next
    // statement, which is the first one inside.
    Emit("if (" + Condition(*stmt.condition, true) + ") { ");
    EmitBlock(stmt.body);
    Emit("} ");
    for (const ElseIf& branch : stmt.elseIfs) {
      Line(branch.line);
      Emit("else if (" + Condition(*branch.condition, true) + ") { ");
      EmitBlock(branch.body);
      Emit("} ");
    }
    if (stmt.hasElse) {
      // Opens on the line reached so far; the statements inside move the output on to their own
      // lines.
      Emit("else { ");
      EmitBlock(stmt.elseBody);
      Emit("} ");
    }
  }

  // Start, end and step are computed once into temporaries, so changing their variables in the
  // body does not alter the limits. The loop variable is read afresh on each pass, so a body that
  // assigns to it does steer the loop.
  void EmitFor(const Stmt& stmt) {
    Line(stmt.line);
    const Name variable = Resolve(stmt.target->text);
    const std::string start = Temp("t");
    const std::string end = Temp("e");
    const std::string step = Temp("s");
    const std::string label = Temp("L");
    // The variable is assigned last, after the end and step have been computed from its old value:
    // with i at 2, `For i = 1 To i + 5` runs to 7.
    const std::string init = start + " = $.num(" + Value(*stmt.value) + "), " + end + " = $.num(" + Value(*stmt.end) +
                             "), " + step + " = " + (stmt.step ? "$.num(" + Value(*stmt.step) + ")" : "1") + ", " +
                             Write(variable, start, stmt.line);
    // Declared outside the function that `$.cond` may get. Declared inside it, they would be gone
    // when the loop reads them.
    Emit("var " + start + ", " + end + ", " + step + "; ");
    const std::string loop = label + ": for (; $.forcheck(" + Read(variable) + ", " + end + ", " + step + "); " +
                             Write(variable, "$.add(" + Read(variable) + ", " + step + ")", stmt.line) + ") { ";
    if (HandlesErrors()) {
      // A failing start, end or step skips the loop.
      Emit("if ($.cond(function () { " + init + "; return true; }, $_oe, false)) " + loop);
    } else {
      Emit(init + "; " + loop);
    }
    EmitLoopBody('f', label, stmt.body);
    Emit("} ");
  }

  void EmitLoopBody(char kind, const std::string& label, const Block& body) {
    // The loop is on the stack only while its body is generated, so an Exit after it cannot name
    // its label.
    m_loops.push_back({kind, label});
    EmitBlock(body);
    m_loops.pop_back();
  }

  void EmitForEach(const Stmt& stmt) {
    Line(stmt.line);
    const Name variable = Resolve(stmt.target->text);
    const std::string items = Temp("a");
    const std::string index = Temp("i");
    const std::string label = Temp("L");
    // The items are computed once, before the first pass. Under Resume Next a failing collection
    // counts as an empty list, so the body is skipped. The loop is entered as a For, since Exit
    // For leaves it.
    Emit("var " + items + " = " + Guarded("$.each(" + Value(*stmt.value) + ")", "[]") + "; " + label + ": for (var " +
         index + " = 0; " + index + " < " + items + ".length; " + index + "++) { " +
         Write(variable, items + "[" + index + "]", stmt.line) + "; ");
    EmitLoopBody('f', label, stmt.body);
    Emit("} ");
  }

  void EmitLoop(const Stmt& stmt) {
    Line(stmt.line);
    const std::string label = Temp("L");
    // While loops get a kind of their own, so that Exit Do passes over them to a Do further out.
    const char kind = stmt.kind == Stmt::Kind::kWhile ? 'w' : 'd';
    // A failing condition ends the loop: While counts it false, Until true.
    auto test = [&] {
      const std::string condition = Condition(*stmt.condition, stmt.until);
      // The `!` applies to the whole test, because Condition returns a single call: for a local x,
      // `Do Until x > 3` tests `!$.bool($.gt($x, 3, 2))`.
      return stmt.until ? "!" + condition : condition;
    };
    if (!stmt.condition) {
      Emit(label + ": for (;;) { ");
    } else if (stmt.conditionAtEnd) {
      Emit(label + ": do { ");
    } else {
      Emit(label + ": while (" + test() + ") { ");
    }
    EmitLoopBody(kind, label, stmt.body);
    // A test at the end is written after the body. A Do without any condition closes as a plain
    // block, and only an Exit, a return or an error ends it.
    Emit(stmt.condition && stmt.conditionAtEnd ? "} while (" + test() + "); " : "} ");
  }

  void EmitSelect(const Stmt& stmt) {
    Line(stmt.line);
    // The selected value is kept in a temporary, so it is computed once however many cases are
    // compared with it.
    const std::string value = Temp("v");
    Emit("var " + value + " = " + Guarded(Value(*stmt.value), "$.nomatch") + "; ");
    bool first = true;
    for (const CaseClause& clause : stmt.cases) {
      Line(clause.line);
      if (clause.values.empty()) {
        // No values means Case Else. When it is the only clause, it becomes a bare block, because
        // there is no `if` for an `else` to follow.
        Emit(first ? "{ " : "else { ");
      } else {
        std::string test;
        for (const ExprPtr& candidate : clause.values) {
          if (!test.empty()) test += " || ";
          // The candidate is the right-hand side, hence flag 2. `Case 1, 2` gives `$.eq($_v1, 1,
          // 2) || $.eq($_v1, 2, 2)`, and the candidates after a match are not evaluated.
          test += "$.eq(" + value + ", " + Value(*candidate) + (IsLiteral(*candidate) ? ", 2" : "") + ")";
        }
        // Under Resume Next a failing test counts as no match, and the next clause is tried.
        Emit(std::string(first ? "" : "else ") + "if (" + Guarded(test, "false") + ") { ");
      }
      first = false;
      EmitBlock(clause.body);
      Emit("} ");
    }
  }

  void EmitWith(const Stmt& stmt) {
    Line(stmt.line);
    const std::string object = Temp("w");
    // The object is evaluated once, and each leading dot in the body refers to this variable.
    // Nested Withs stack up, and the outer one applies again after the inner one ends.
    Emit("var " + object + " = " + Guarded(Value(*stmt.value), "undefined") + "; ");
    m_withs.push_back(object);
    EmitBlock(stmt.body);
    m_withs.pop_back();
  }

  // --- Procedures and the block. --------------------------------------------

  // The JavaScript name of a procedure: its own where JavaScript allows.
  std::string FunctionName(const std::string& spelling) {
    std::string js;
    for (const char c : spelling) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      js += plain ? c : '_';
    }
    // The ending keeps the name apart from JavaScript's reserved words, as in `delete$`, and from
    // locals, which begin with "$".
    js += '$';
    const int seen = m_functionNames[js]++;
    // Replacing bytes by "_" can make two names equal, so repeats are numbered: `a_$`, then
    // `a_$1`.
    return seen == 0 ? js : js + std::to_string(seen);
  }

  // Opens the block's function and writes everything on the first line, so the lines of the script
  // are not shifted. Procedures are registered before their code appears, which works because
  // JavaScript hoists function declarations.
  void EmitPrologue(const Script& script) {
    Emit("$vbs.block(function ($) { var $_oe = false; ");
    for (const Procedure& procedure : script.procedures) {
      m_procedureNames.push_back(FunctionName(procedure.name));
      Emit("$.defp(" + JsString(procedure.name) + ", " + m_procedureNames.back() + "); ");
    }
    auto declare = [&](const Stmt& stmt) {
      if (stmt.kind == Stmt::Kind::kDim) {
        for (const Declared& declared : stmt.declared) {
          std::string value = declared.array ? ", $.arr(" + Bounds(declared) + ")" : "";
          Emit("$.decl(" + JsString(declared.name) + value + "); ");
        }
      } else if (stmt.kind == Stmt::Kind::kConst) {
        // `constants` runs parallel to `declared`. Values are written in source order, so one
        // constant can use an earlier one.
        for (std::size_t i = 0; i < stmt.declared.size(); ++i) {
          Emit("$.decl(" + JsString(stmt.declared[i].name) + ", " + Value(*stmt.constants[i]) + "); ");
        }
      }
    };
    VisitStatements(script.body, declare);
    std::vector<std::string> aliases;
    for (const auto& [lower, global] : m_blockGlobals) {
      for (std::string& other : m_names.OtherSpellings(lower, global.spelling)) aliases.push_back(std::move(other));
    }
    if (!aliases.empty()) {
      std::string list;
      for (const std::string& alias : aliases) list += (list.empty() ? "" : ", ") + JsString(alias);
      Emit("$.want([" + list + "]); ");
    }
  }

  void EmitProcedure(const Procedure& procedure) {
    // Counts along with the names made in the prologue, so procedures must be generated in the
    // order of the script's list.
    const std::string jsName = m_procedureNames[m_procedureIndex++];
    m_scopes.push_back(ProcedureScope(procedure));
    // Stays valid until the pop below, because procedures do not nest and nothing else is pushed
    // meanwhile.
    const Scope& scope = m_scopes.back();
    Line(procedure.line);
    std::string parameters;
    for (const Parameter& parameter : procedure.parameters) {
      parameters += (parameters.empty() ? "" : ", ") + LocalName(LowerName(parameter.name));
    }
    // Starts one `var` list that the loops below extend, each with a leading comma, until the
    // semicolon ends it.
    Emit("function " + jsName + "(" + parameters + ") { var $_r, $_oe = false");
    std::set<std::string> parameterNames;
    for (const Parameter& parameter : procedure.parameters) parameterNames.insert(LowerName(parameter.name));
    // Variables in the order of their declarations, so that a constant
    // may use one declared before it.
    std::set<std::string> declared;
    auto declare = [&](const Stmt& stmt) {
      if (stmt.kind != Stmt::Kind::kDim && stmt.kind != Stmt::Kind::kConst) return;
      for (std::size_t i = 0; i < stmt.declared.size(); ++i) {
        const std::string lower = LowerName(stmt.declared[i].name);
        // A Dim of a parameter's name must not replace the argument, and a repeated declaration
        // must not set the variable twice.
        if (parameterNames.count(lower) != 0 || !declared.insert(lower).second) continue;
        std::string value;
        if (stmt.kind == Stmt::Kind::kConst) {
          value = " = " + Value(*stmt.constants[i]);
        } else if (stmt.declared[i].array) {
          value = " = $.arr(" + Bounds(stmt.declared[i]) + ")";
        }
        Emit(", " + LocalName(lower) + value);
      }
    };
    VisitStatements(procedure.body, declare);
    // Adds the locals that no Dim or Const declared, namely those that come from a ReDim.
    for (const auto& [lower, js] : scope.locals) {
      if (parameterNames.count(lower) == 0 && declared.insert(lower).second) Emit(", " + js);
    }
    for (const auto& [lower, js] : scope.implicit) {
      std::string declaration = ", ";
      // Asks once, when the procedure starts, whether the page has the name. Reads and writes in
      // the body then follow the flag: for total they use `$total$g`.
      declaration.append(js).append(", ").append(js).append("$g = $.has(").append(JsString(lower)).append(")");
      Emit(declaration);
    }
    Emit("; ");
    for (const Parameter& parameter : procedure.parameters) {
      if (parameter.byValue) {
        const std::string js = LocalName(LowerName(parameter.name));
        // Copied on entry, so that changing an array passed by value leaves the caller's array
        // alone.
        std::string copy = js;
        copy.append(" = $.cp(").append(js).append("); ");
        Emit(copy);
      }
    }
    Emit("try { ");
    EmitBlock(procedure.body);
    // The `finally` sets `$._out` after an early return or an error too. It has to come last,
    // because the procedures called in the body set the same field for their own callers.
    Emit("} finally { $._out = " + CopiedOut(procedure) + "; } return $_r; } ");
    m_scopes.pop_back();
  }

  // What a procedure leaves in the parameters it may have changed that are
  // by reference: "[$a, , $c]"; "null" when there are none.
  std::string CopiedOut(const Procedure& procedure) {
    // Collects names that may be changed, locals among them; only those that are by-reference
    // parameters matter below. A name listed without need merely writes its value back.
    std::set<std::string> written;
    auto assigned = [&](const Stmt& stmt) {
      if (stmt.target && stmt.target->kind == Expr::Kind::kName &&
          (stmt.kind == Stmt::Kind::kAssign || stmt.kind == Stmt::Kind::kSet || stmt.kind == Stmt::Kind::kFor ||
           stmt.kind == Stmt::Kind::kForEach || stmt.kind == Stmt::Kind::kErase)) {
        written.insert(LowerName(stmt.target->text));
      }
      for (const Declared& declared : stmt.declared) {
        if (stmt.kind == Stmt::Kind::kReDim) written.insert(LowerName(declared.name));
      }
      // Given on, by reference, to another call.
      auto given = [&](const Expr&, const std::vector<ExprPtr>& arguments) {
        for (const ExprPtr& argument : arguments) {
          // The callee may change a variable that is passed on by its bare name, so it counts as
          // written here.
          if (argument && argument->kind == Expr::Kind::kName) written.insert(LowerName(argument->text));
        }
      };
      // A call statement keeps its callee and arguments in the statement itself, where VisitCalls
      // would not meet them as a call.
      if (stmt.kind == Stmt::Kind::kCall) given(*stmt.target, stmt.arguments);
      for (const Expr* e :
           {stmt.target.get(), stmt.value.get(), stmt.condition.get(), stmt.end.get(), stmt.step.get()}) {
        VisitCalls(e, given);
      }
      for (const ExprPtr& argument : stmt.arguments) VisitCalls(argument.get(), given);
    };
    VisitStatements(procedure.body, assigned);
    std::string list;
    bool any = false;
    for (std::size_t i = 0; i < procedure.parameters.size(); ++i) {
      const Parameter& parameter = procedure.parameters[i];
      const std::string lower = LowerName(parameter.name);
      if (i > 0) list += ", ";
      if (!parameter.byValue && written.count(lower) != 0) {
        list += LocalName(lower);
        any = true;
      }
    }
    // A hole at the end needs its comma to count.
    return any ? "[" + list + (list.back() == ' ' ? "," : "") + "]" : "null";
  }

  // Shared with the page's other blocks; this class declares names in it only at the end of Run.
  PageNames& m_names;
  // Pointers from FindGlobal point into this map, whose entries do not move when others are added.
  std::map<std::string, GlobalName> m_blockGlobals;
  // The block's scope at the bottom and, while a procedure is generated, that procedure's above
  // it.
  std::vector<Scope> m_scopes;
  std::vector<Loop> m_loops;
  std::vector<std::string> m_withs;
  // Filled by the prologue in the order of the script's list and read back through
  // `m_procedureIndex`.
  std::vector<std::string> m_procedureNames;
  std::size_t m_procedureIndex = 0;
  std::map<std::string, int> m_functionNames;
  std::string m_out;
  // The line on which the next code will be written, counted from 1.
  int m_line = 1;
  int m_temps = 0;
};

}  // namespace

// Gives either the whole script or a diagnostic with an empty script, never a part of one.
Generated GenerateJavaScript(const Script& script, PageNames& names, int lines) {
  Generated generated;
  try {
    generated.script = Generator(names).Run(script, lines);
  } catch (const Failure& failure) {
    generated.error = failure.diagnostic;
    generated.script.clear();
  }
  return generated;
}

// Returns the text with its quotes, ready to be spliced in. Line breaks are escaped, so a string
// cannot shift the lines of the output.
std::string JsString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string js = "\"";
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // taken for control characters. As it is, they pass unchanged, and UTF-8 text is kept.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      js += '\\';
      // A line feed becomes `\x0a`. "<" is written as `\x3c`, so that no string can form a closing
      // script tag when the code stands inside an HTML page.
      js += c;
    } else if (byte < 0x20 || byte == 0x7F || c == '<') {
      js += "\\x";
      js += kHex[byte >> 4];
      js += kHex[byte & 15];
    } else {
      js += c;
    }
  }
  return js + "\"";
}

}  // namespace web::vbscript
