// The translation calls whose text is computed. Such a call is checked when the texts it can
// receive are marked with sourceText('…') where they are written (the extractor reads them), or
// when it is listed in scripts/i18n-computed-calls.json with the reason it needs no entry:
//   [{ "file": "src/…/File.tsx", "call": "translate(label)", "reason": "…" }, …]
// A listed call is found by its file and its text, not its line, so edits around it keep it.
//
// "Reads marked texts" is decided from the source alone: a name in the argument is followed to
// its declaration (a constant, a function, the element of a list being mapped, an import, a
// parameter of a function the file keeps to itself whose every call passes marked texts), and the call counts as marked
// when that declaration holds sourceText calls or names that lead to some. Texts handed in from
// other files' calls cannot be followed and are listed.
import fs from 'node:fs';
import path from 'node:path';
import ts from 'typescript';

export const ALLOW_LIST = path.join('scripts', 'i18n-computed-calls.json');

export function readAllowList(root) {
  const file = path.join(root, ALLOW_LIST);
  if (!fs.existsSync(file)) return [];
  const list = JSON.parse(fs.readFileSync(file, 'utf8'));
  for (const entry of list) {
    if (typeof entry.reason !== 'string' || entry.reason.trim() === '') throw new Error(`${ALLOW_LIST}: ${entry.file} ${entry.call} gives no reason`);
  }
  return list;
}

const SOURCE_EXTENSIONS = ['.ts', '.tsx', '/index.ts', '/index.tsx'];

/** Follows names in the program's source to whether they lead to marked texts. */
class MarkedTexts {
  constructor(root) {
    this.root = root;
    this.sources = new Map();
    this.verdicts = new Map();
  }

  source(file) {
    let source = this.sources.get(file);
    if (!source) {
      source = ts.createSourceFile(file, fs.readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, true, file.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
      this.sources.set(file, source);
    }
    return source;
  }

  /** The expression that starts at a position of a file, as large as it gets from there. */
  expressionAt(file, position) {
    let found = null;
    const visit = (node) => {
      if (node.getStart() === position && !found) found = node;
      else if (node.pos <= position && position < node.end) ts.forEachChild(node, visit);
    };
    visit(this.source(file));
    return found;
  }

  /** Whether a node holds a sourceText call, or a name that leads to one. */
  leadsToMarks(node, seen) {
    if (!node) return false;
    let marked = false;
    const visit = (n) => {
      if (marked) return;
      if (ts.isCallExpression(n) && ts.isIdentifier(n.expression) && n.expression.text === 'sourceText') marked = true;
      else if (ts.isIdentifier(n) && !isPropertyName(n) && this.nameIsMarked(n, seen)) marked = true;
      else ts.forEachChild(n, visit);
    };
    visit(node);
    return marked;
  }

  nameIsMarked(identifier, seen) {
    const declaration = declarationOf(identifier);
    if (!declaration) return false;
    const at = declaration.node ?? declaration.fn;
    const id = `${identifier.getSourceFile().fileName}:${at ? `${at.pos}:${declaration.index ?? ''}` : declaration.name}:${declaration.kind}:${identifier.text}`;
    if (this.verdicts.has(id)) return this.verdicts.get(id);
    if (seen.has(id)) return false;
    seen.add(id);
    let verdict = false;
    if (declaration.kind === 'import') verdict = this.exportIsMarked(identifier.getSourceFile().fileName, declaration.module, declaration.name, seen);
    else if (declaration.kind === 'argument') verdict = this.argumentsAreMarked(declaration, seen);
    else verdict = this.leadsToMarks(declaration.node, seen);
    this.verdicts.set(id, verdict);
    return verdict;
  }

  exportIsMarked(fromFile, module, name, seen) {
    if (!module.startsWith('.')) return false;
    const base = path.resolve(path.dirname(fromFile), module);
    const file = SOURCE_EXTENSIONS.map((ext) => base + ext).find((f) => fs.existsSync(f));
    if (!file) return false;
    const source = this.source(file);
    for (const statement of source.statements) {
      const named = topLevelDeclaration(statement, name);
      if (named) return this.leadsToMarks(named, seen);
      const target = ts.isExportDeclaration(statement) ? moduleNameOf(statement) : null;
      if (target) {
        if (!statement.exportClause) {
          if (this.exportIsMarked(file, target, name, seen)) return true;
        } else if (ts.isNamedExports(statement.exportClause)) {
          const element = statement.exportClause.elements.find((e) => e.name.text === name);
          if (element) return this.exportIsMarked(file, target, (element.propertyName ?? element.name).text, seen);
        }
      }
    }
    return false;
  }

  /**
   * A parameter of a function of this file reads marked texts when every call of the function in
   * the file hands it one (a component's prop, when every element of it in the file does).
   */
  argumentsAreMarked({ fn, index, name }, seen) {
    const fnName = functionName(fn);
    // An exported function has callers elsewhere that this file cannot vouch for.
    if (!fnName || isExported(fn)) return false;
    const prop = ts.isObjectBindingPattern(fn.parameters[index].name) ? name : null;
    const given = [];
    const visit = (node) => {
      if (ts.isCallExpression(node) && ts.isIdentifier(node.expression) && node.expression.text === fnName) {
        if (!prop && node.arguments[index]) given.push(node.arguments[index]);
      } else if ((ts.isJsxOpeningElement(node) || ts.isJsxSelfClosingElement(node)) && node.tagName.getText() === fnName && prop) {
        const attribute = node.attributes.properties.find((a) => ts.isJsxAttribute(a) && a.name.getText() === prop);
        if (attribute) given.push(attribute.initializer && ts.isJsxExpression(attribute.initializer) ? attribute.initializer.expression : attribute.initializer);
      }
      ts.forEachChild(node, visit);
    };
    visit(fn.getSourceFile());
    const texts = given.filter((g) => g && g.kind !== ts.SyntaxKind.NullKeyword && !(ts.isIdentifier(g) && g.text === 'undefined'));
    return texts.length > 0 && texts.every((g) => this.leadsToMarks(g, seen));
  }

  callIsMarked(file, position) {
    const argument = this.expressionAt(path.join(this.root, file), position);
    return argument ? this.leadsToMarks(argument, new Set()) : false;
  }
}

function isPropertyName(identifier) {
  const parent = identifier.parent;
  return (ts.isPropertyAccessExpression(parent) && parent.name === identifier) || (ts.isPropertyAssignment(parent) && parent.name === identifier);
}

function bindsName(binding, name) {
  if (!binding) return false;
  if (ts.isIdentifier(binding)) return binding.text === name;
  if (ts.isObjectBindingPattern(binding) || ts.isArrayBindingPattern(binding)) {
    return binding.elements.some((element) => !ts.isOmittedExpression(element) && bindsName(element.name, name));
  }
  return false;
}

function topLevelDeclaration(statement, name) {
  if (ts.isVariableStatement(statement)) {
    const declaration = statement.declarationList.declarations.find((d) => bindsName(d.name, name));
    if (declaration) return declaration.initializer ?? null;
  }
  if ((ts.isFunctionDeclaration(statement) || ts.isClassDeclaration(statement)) && statement.name?.text === name) return statement;
  return null;
}

/** The module an import or export statement names: its one string literal. */
function moduleNameOf(statement) {
  return statement.getChildren().find((child) => ts.isStringLiteral(child))?.text ?? null;
}

/** The name a function is called by: its own, or that of the constant holding it. */
function functionName(fn) {
  if (fn.name && ts.isIdentifier(fn.name)) return fn.name.text;
  const holder = fn.parent;
  return holder && ts.isVariableDeclaration(holder) && ts.isIdentifier(holder.name) ? holder.name.text : null;
}

function isExported(fn) {
  const statement = ts.isFunctionDeclaration(fn) ? fn : fn.parent?.parent?.parent;
  return Boolean(statement && ts.canHaveModifiers(statement) && ts.getModifiers(statement)?.some((m) => m.kind === ts.SyntaxKind.ExportKeyword));
}

/** The receiver of the list method a callback is given to (`LIST.map((item) => …)` gives LIST). */
function listOfCallback(fn) {
  const call = fn.parent;
  if (!call || !ts.isCallExpression(call) || !call.arguments.includes(fn)) return null;
  return ts.isPropertyAccessExpression(call.expression) ? call.expression.expression : null;
}

/** Where a name is declared, looking outwards from its use through the enclosing scopes. */
function declarationOf(identifier) {
  const name = identifier.text;
  for (let at = identifier.parent; at; at = at.parent) {
    if (ts.isFunctionLike(at) && at.parameters?.some((p) => bindsName(p.name, name))) {
      const list = listOfCallback(at);
      if (list) return { kind: 'value', node: list };
      const index = at.parameters.findIndex((p) => bindsName(p.name, name));
      return { kind: 'argument', fn: at, index, name };
    }
    if ((ts.isForOfStatement(at) || ts.isForInStatement(at)) && ts.isVariableDeclarationList(at.initializer) && at.initializer.declarations.some((d) => bindsName(d.name, name))) {
      return { kind: 'value', node: at.expression };
    }
    const statements = ts.isBlock(at) || ts.isSourceFile(at) || ts.isModuleBlock(at) || ts.isCaseClause(at) || ts.isDefaultClause(at) ? at.statements : null;
    if (!statements) continue;
    for (const statement of statements) {
      const found = topLevelDeclaration(statement, name);
      if (found) return { kind: 'value', node: found };
      if (ts.isImportDeclaration(statement) && statement.importClause?.namedBindings && ts.isNamedImports(statement.importClause.namedBindings)) {
        const element = statement.importClause.namedBindings.elements.find((e) => e.name.text === name);
        if (element) return { kind: 'import', module: moduleNameOf(statement), name: (element.propertyName ?? element.name).text };
      }
    }
  }
  return null;
}

/** The computed calls neither reading marked texts nor listed with a reason. */
export function uncheckedComputedCalls(root, dynamic) {
  const listed = new Set(readAllowList(root).map((entry) => `${entry.file}\u0000${entry.call}`));
  const marks = new MarkedTexts(root);
  return dynamic.filter((d) => !listed.has(`${d.file}\u0000${d.call}(${d.argument})`) && !marks.callIsMarked(d.file, d.position));
}
