// The five phases in order, the current one marked, earlier ones dimmed and later ones dimmer.
import { Fragment } from 'react';
import { translate } from '../../../i18n';
import { LIFECYCLE_LABELS, LIFECYCLE_STATES } from '../../../project/neighbours';

export function LifecycleStepper({ state }: { state: unknown }) {
  const current = LIFECYCLE_STATES.indexOf(state as (typeof LIFECYCLE_STATES)[number]);
  return (
    <ol className="lifecycle-stepper" aria-label={translate('Fasi del ciclo di vita')} data-role="lifecycle-stepper">
      {LIFECYCLE_STATES.map((step, index) => (
        <Fragment key={step}>
          {index > 0 && (
            <li className="lifecycle-stepper__separator" aria-hidden>
              ›
            </li>
          )}
          <li
            className={`lifecycle-stepper__step lifecycle-stepper__step--${index === current ? 'current' : index < current ? 'done' : 'later'}`}
            aria-current={index === current ? 'step' : undefined}
          >
            {LIFECYCLE_LABELS[step]}
          </li>
        </Fragment>
      ))}
    </ol>
  );
}
