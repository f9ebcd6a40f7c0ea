// The assistant over the real help catalogue, in Node: how often the feature a user asks for is
// among the five answers, beside a shared-words ranking; how long a search takes, beside a plain
// substring scan of the same texts; and how long the worst megabyte-long error message takes to
// redact, beside one lower-casing pass over it.
import { loadHelpCatalogue, type HelpFeature } from '../../src/help/catalogue';
import { searchHelpFeatures, tokens } from '../../src/help/assistant/search';
import { redactMessage } from '../../src/help/support/recentErrors';
import { median } from '../lib/paired';
import { QUESTIONS, type BenchQuestion } from './questions';
import { HELD_OUT_QUESTIONS } from './heldOutQuestions';

const TOP = 5;
const f = (n: number, digits = 3) => n.toFixed(digits);

function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const haystack = (feature: HelpFeature) => [feature.title, feature.where, feature.text, ...feature.keywords].join(' ');

/** The baseline: features ranked by how many of the question's words they contain; no stemming, weights or idf. */
function sharedWords(question: string, features: readonly HelpFeature[]): string[] {
  const words = new Set(tokens(question));
  return features
    .map((feature, index) => {
      const own = new Set(tokens(haystack(feature)));
      let shared = 0;
      for (const word of words) if (own.has(word)) shared += 1;
      return { id: feature.id, shared, index };
    })
    .filter((entry) => entry.shared > 0)
    .sort((a, b) => b.shared - a.shared || a.index - b.index)
    .slice(0, TOP)
    .map((entry) => entry.id);
}

/** The reference for speed: every feature's text scanned for every word of the question. */
function substringScan(question: string, texts: readonly string[]): number {
  const words = question.toLowerCase().split(/\s+/).filter(Boolean);
  let hits = 0;
  for (const text of texts) for (const word of words) if (text.includes(word)) hits += 1;
  return hits;
}

function checkQuestions(questions: readonly BenchQuestion[], byLanguage: Map<string, HelpFeature[]>): void {
  for (const question of questions) {
    const features = byLanguage.get(question.language)!;
    if (!features.some((feature) => feature.id === question.expected)) throw new Error(`unknown feature ${question.expected}`);
    const asked = question.text.toLowerCase();
    const title = features.find((feature) => asked.includes(feature.title.toLowerCase()));
    if (title) throw new Error(`"${question.text}" contains the title of ${title.id}`);
  }
}

/** Recall@5 of the search and of the shared-words ranking over one set of questions. */
async function recallOf(questions: readonly BenchQuestion[], byLanguage: Map<string, HelpFeature[]>) {
  let found = 0;
  let baselineFound = 0;
  const missed: string[] = [];
  for (const question of questions) {
    const features = byLanguage.get(question.language)!;
    const result = await searchHelpFeatures(question.text, features);
    if (result.matches.some((match) => match.id === question.expected)) found += 1;
    else missed.push(`${question.language} "${question.text}" → ${question.expected}${result.status === 'empty' ? ' (no answer at all)' : ''}`);
    if (sharedWords(question.text, features).includes(question.expected)) baselineFound += 1;
  }
  return { recall: found / questions.length, baseline: baselineFound / questions.length, missed };
}

// Shapes that make the redaction patterns backtrack the most: unbroken runs of each kind.
const ADVERSARIAL_SHAPES = ['a', 'a.', 'a-', '1a', '/a', 'a@', '"a', 'f:', '0:'];
const MEGABYTE = 1 << 20;

export async function main(): Promise<void> {
  const byLanguage = new Map<string, HelpFeature[]>();
  for (const language of ['it', 'en']) {
    const catalogue = await loadHelpCatalogue(language);
    byLanguage.set(language, catalogue.areas.flatMap((area) => area.features));
  }
  checkQuestions([...QUESTIONS, ...HELD_OUT_QUESTIONS], byLanguage);
  const textsByLanguage = new Map([...byLanguage].map(([language, features]) => [language, features.map((feature) => haystack(feature).toLowerCase())]));

  let found = 0;
  let baselineFound = 0;
  const searchMs: number[] = [];
  const scanMs: number[] = [];
  const missed: string[] = [];
  for (const round of [0, 1]) {
    for (const question of QUESTIONS) {
      const features = byLanguage.get(question.language)!;
      const start = performance.now();
      const result = await searchHelpFeatures(question.text, features);
      const elapsed = performance.now() - start;
      const texts = textsByLanguage.get(question.language)!;
      const scanStart = performance.now();
      substringScan(question.text, texts);
      const scanElapsed = performance.now() - scanStart;
      // The first round warms every path up; the second is measured.
      if (round === 0) continue;
      searchMs.push(elapsed);
      scanMs.push(scanElapsed);
      if (result.matches.slice(0, TOP).some((match) => match.id === question.expected)) found += 1;
      else missed.push(`${question.language} "${question.text}" → ${question.expected}`);
      if (sharedWords(question.text, features).includes(question.expected)) baselineFound += 1;
    }
  }
  const recall = found / QUESTIONS.length;
  const baselineRecall = baselineFound / QUESTIONS.length;
  console.log(`missed (${missed.length}):\n  ${missed.join('\n  ')}`);
  console.log(`recall@5 ${f(recall)} beside shared words ${f(baselineRecall)} = ${f(recall / baselineRecall)} × (goal recall ≥ 0.85 and ≥ 1.3 ×)`);
  const heldOut = await recallOf(HELD_OUT_QUESTIONS, byLanguage);
  console.log(`held-out split (${HELD_OUT_QUESTIONS.length} questions, never used to write the catalogue): recall@5 ${f(heldOut.recall)} beside shared words ${f(heldOut.baseline)} = ${f(heldOut.recall / heldOut.baseline)} ×`);
  console.log(`held-out missed (${heldOut.missed.length}):\n  ${heldOut.missed.join('\n  ')}`);
  const p95 = percentile(searchMs, 95);
  const scanP95 = percentile(scanMs, 95);
  console.log(`search p50 ${f(percentile(searchMs, 50))} ms`);
  console.log(`search p95 ${f(p95)} ms beside a substring scan p95 ${f(scanP95)} ms = ${f(p95 / scanP95, 1)} × (goal p95 ≤ 5 ms)`);

  let worst = { shape: '', ms: 0, lowerMs: 1 };
  for (const shape of ADVERSARIAL_SHAPES) {
    const message = shape.repeat(Math.ceil(MEGABYTE / shape.length)).slice(0, MEGABYTE);
    const redactTimes: number[] = [];
    const lowerTimes: number[] = [];
    for (let i = 0; i < 7; i += 1) {
      let start = performance.now();
      redactMessage(message);
      redactTimes.push(performance.now() - start);
      start = performance.now();
      message.toLowerCase();
      lowerTimes.push(performance.now() - start);
    }
    const ms = median(redactTimes);
    if (ms / median(lowerTimes) > worst.ms / worst.lowerMs) worst = { shape, ms, lowerMs: median(lowerTimes) };
  }
  const redaction = worst.ms / worst.lowerMs;
  console.log(`worst 1 MB message ("${worst.shape}" repeated) redacted in ${f(worst.ms)} ms beside one toLowerCase pass ${f(worst.lowerMs)} ms = ${f(redaction, 2)} × (goal ≤ 30 ×)`);
  console.log(`assistant: recall=${f(recall)} baseline=${f(baselineRecall)} recall_ratio=${f(recall / baselineRecall)} held_out_ratio=${f(heldOut.recall / heldOut.baseline)} search_p95_ms=${f(p95)} redaction_ratio=${f(redaction, 2)}`);
}

await main();
