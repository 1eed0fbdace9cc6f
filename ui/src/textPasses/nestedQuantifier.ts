// A repetition inside a repetition, such as (a+)+ or (.*a){20}, lets a
// regular expression engine try every way of splitting the text between
// the two before it gives up: exponential time on text that almost
// matches. The check is a scan of the pattern's groups, not a full parse:
// it looks for a group that holds a repeating quantifier and is itself
// repeated.

interface Quantifier {
  end: number;
  /** May match more than once. */
  repeats: boolean;
  /** May match a varying number of times: the choice a backtracking engine retries. */
  varies: boolean;
}

/** The quantifier starting at `at`, if one does. */
function quantifierAt(source: string, at: number): Quantifier | null {
  const c = source[at];
  if (c === '*' || c === '+') return { end: at + 1, repeats: true, varies: true };
  if (c === '?') return { end: at + 1, repeats: false, varies: true };
  if (c !== '{') return null;
  const bounds = /^\{(\d+)(,(\d*))?\}/.exec(source.slice(at));
  if (!bounds) return null;
  const [whole, low, comma, high] = bounds;
  const min = Number(low);
  const max = comma === undefined ? min : high === '' ? Infinity : Number(high);
  return { end: at + whole.length, repeats: max > 1, varies: max > min };
}

/** True when the pattern repeats a group that itself holds a repetition. */
export function hasNestedQuantifier(source: string): boolean {
  // For each open group: whether something inside it repeats a varying number of times.
  const open: boolean[] = [];
  let lastGroupRepeats = false;
  let afterGroup = false;
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    const quantifier = quantifierAt(source, i);
    if (quantifier) {
      if (quantifier.repeats && afterGroup && lastGroupRepeats) return true;
      if (quantifier.repeats && quantifier.varies && open.length > 0) open[open.length - 1] = true;
      afterGroup = false;
      i = quantifier.end - 1;
      continue;
    }
    afterGroup = false;
    if (c === '\\') {
      i++;
    } else if (c === '[') {
      // A class is one character: skip to its end.
      for (i++; i < source.length && source[i] !== ']'; i++) if (source[i] === '\\') i++;
    } else if (c === '(') {
      open.push(false);
    } else if (c === ')' && open.length > 0) {
      lastGroupRepeats = open.pop()!;
      if (lastGroupRepeats && open.length > 0) open[open.length - 1] = true;
      afterGroup = true;
    }
  }
  return false;
}
