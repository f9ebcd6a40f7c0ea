// The small card of a first-use guide, in the bottom end corner above the phone bar.
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { currentLanguage, getLanguageInfo, textDirection, translate } from '../../i18n';
import type { HelpFeatureText } from '../catalogue';
import './guides.css';

export const guideSaveFailedText = (): string => translate('Non è stato possibile salvare la scelta su questo dispositivo: la guida tornerà alla prossima apertura.');

export type GuideCardContent =
  | { kind: 'notice' }
  | { kind: 'failed'; onRetry: () => void }
  | { kind: 'step'; language: string; steps: ReadonlyArray<HelpFeatureText>; index: number; onStep: (index: number) => void };

interface Props {
  content: GuideCardContent;
  saveFailed: boolean;
  onClose: () => void;
  onDismiss: () => void;
}

export function GuideCard({ content, saveFailed, onClose, onDismiss }: Props) {
  const region = useRef<HTMLElement>(null);
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    onClose();
  };
  const step = content.kind === 'step' ? content.steps[content.index] : null;
  const last = content.kind === 'step' && content.index === content.steps.length - 1;
  useEffect(() => {
    if (content.kind === 'notice') region.current?.querySelector<HTMLElement>('[role="alert"]')?.focus?.();
  }, [content.kind]);

  return (
    <section ref={region} className="help-guide phone-lift no-print" role="region" aria-label={translate('Guida di primo utilizzo')} onKeyDown={onKeyDown} data-role="first-use-guide">
      <div className="help-guide__header">
        <span aria-live="polite">{content.kind === 'step' ? translate('Passo {0} di {1}', [content.index + 1, content.steps.length]) : translate('Guida di primo utilizzo')}</span>
        <button type="button" className="button button--small button--quiet" aria-label={translate('Chiudi')} onClick={onClose}>
          ×
        </button>
      </div>
      {content.kind === 'notice' && <p role="alert">{guideSaveFailedText()}</p>}
      {content.kind === 'failed' && (
        <div role="alert">
          <p>{translate('Impossibile caricare le funzioni di Quorl.')}</p>
          <button type="button" className="button button--small" onClick={content.onRetry}>
            {translate('Riprova')}
          </button>
        </div>
      )}
      {content.kind === 'step' && step && (
        <div lang={content.language} dir={textDirection(content.language)}>
          {content.language !== currentLanguage() && (
            <p className="muted" lang={currentLanguage()} dir={textDirection(currentLanguage())}>
              {translate('Questa guida non è ancora disponibile nella tua lingua: la leggi in {0}.', [getLanguageInfo(content.language).label])}
            </p>
          )}
          <h3 className="help-guide__title">{step.title}</h3>
          <p className="help-guide__where">{step.where}</p>
          <p className="help-guide__text">{step.text}</p>
        </div>
      )}
      {saveFailed && content.kind !== 'notice' && <p role="alert">{guideSaveFailedText()}</p>}
      {content.kind !== 'notice' && (
        <div className="help-guide__footer">
          <button type="button" className="button button--small button--quiet help-guide__dismiss" onClick={onDismiss}>
            {translate('Non mostrare più')}
          </button>
          {content.kind === 'step' && content.index > 0 && (
            <button type="button" className="button button--small" onClick={() => content.onStep(content.index - 1)}>
              {translate('Indietro')}
            </button>
          )}
          {content.kind === 'step' && (
            <button type="button" className="button button--small button--primary" onClick={() => (last ? onClose() : content.onStep(content.index + 1))}>
              {last ? translate('Fine') : translate('Avanti')}
            </button>
          )}
        </div>
      )}
    </section>
  );
}
