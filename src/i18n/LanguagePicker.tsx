// The interface language choice: every language by its own name, in its own script and
// direction. Choosing another language stores it and reloads the page in it.
import { LANGUAGES, textDirection } from './languages';
import { setInterfaceLanguage } from './languageRuntime';
import { currentLanguage, translate } from './translate';

export function LanguagePicker({ onChoose = setInterfaceLanguage }: { onChoose?: (id: string) => void }) {
  const current = currentLanguage();
  return (
    <div role="radiogroup" aria-label={translate('Lingua')} className="choice-grid">
      {LANGUAGES.map((language) => (
        <label key={language.id} className="choice" lang={language.id} dir={textDirection(language.id)} data-language={language.id}>
          <input type="radio" name="ui-language" value={language.id} checked={language.id === current} onChange={() => onChoose(language.id)} />
          <span>{language.label}</span>
        </label>
      ))}
    </div>
  );
}
