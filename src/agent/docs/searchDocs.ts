// The documentation search of the tool `search`: word scores over names, keywords and texts, and
// the Markdown rendering of the best entries.
import { apiDocCatalogue, type ApiDocEntry } from './apiDocs';

const MAX_WORDS = 20;

export function searchDocs(query: unknown, limit = 5, catalogue: ReadonlyArray<ApiDocEntry> = apiDocCatalogue): ApiDocEntry[] {
  const words = String(query)
    .toLowerCase()
    .split(/[^a-z0-9_.]+/)
    .filter(Boolean)
    .slice(0, MAX_WORDS);
  if (words.length === 0) return catalogue.slice(0, limit);
  const scored = catalogue.map((entry, index) => {
    const name = entry.name.toLowerCase();
    const haystack = [entry.name, entry.keywords, entry.description, entry.signature].join(' ').toLowerCase();
    let score = 0;
    for (const word of words) {
      if (name.includes(word)) score += 5;
      // Keywords as written: a lower-cased word does not meet a keyword spelt with capitals.
      if (entry.keywords.includes(word)) score += 3;
      if (haystack.includes(word)) score += 1;
    }
    return { entry, index, score };
  });
  return scored
    .filter((s) => s.score > 0)
    .sort((a, b) => b.score - a.score || a.index - b.index)
    .slice(0, limit)
    .map((s) => s.entry);
}

export const NO_MATCH_TEXT = 'No match. Try: devices, cables, summary, search, errors, limits.';

export function renderDocs(entries: ReadonlyArray<ApiDocEntry>): string {
  if (entries.length === 0) return NO_MATCH_TEXT;
  return entries
    .map((entry) =>
      [
        `## ${entry.name}`,
        entry.signature ? `\`\`\`ts\n${entry.signature}\n\`\`\`` : '',
        entry.description,
        entry.example ? `Example:\n\`\`\`js\n${entry.example}\n\`\`\`` : '',
      ]
        .filter((part) => part !== '')
        .join('\n'),
    )
    .join('\n\n');
}
