// The help catalogue as the assistant searches it: every feature with its area's language, in
// catalogue order.
import { currentLanguage } from '../../i18n';
import { loadHelpCatalogue, type HelpFeature } from '../catalogue';

export interface AssistantCandidate extends HelpFeature {
  language: string;
}

export interface AssistantCatalogue {
  byId: ReadonlyMap<string, AssistantCandidate>;
  candidates: readonly AssistantCandidate[];
  partial: boolean;
  fallbackLanguages: readonly string[];
}

export async function loadAssistantCatalogue(language: string = currentLanguage()): Promise<AssistantCatalogue> {
  const catalogue = await loadHelpCatalogue(language);
  const candidates = catalogue.areas.flatMap((area) => area.features.map((feature) => ({ ...feature, language: area.language })));
  return {
    byId: new Map(candidates.map((candidate) => [candidate.id, candidate])),
    candidates,
    partial: catalogue.failedAreas.length > 0,
    fallbackLanguages: catalogue.fallbackLanguages,
  };
}
