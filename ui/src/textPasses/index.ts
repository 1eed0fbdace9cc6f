export { applyDictionary, applyCompiledRules } from './applyDictionary';
export { applySnippets, type SnippetRule } from './applySnippets';
export { compileRules, isValidPattern, type CompiledRule, type MatchMode, type ReplacementRule } from './rules';
export { hasNestedQuantifier } from './nestedQuantifier';
