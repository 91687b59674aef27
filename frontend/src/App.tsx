// Placeholder until the app shell and its views arrive.
export function App() {
  return (
    <main style={{ padding: '2rem' }}>
      <h1 style={{ fontWeight: 600 }}>Quillmarsh</h1>
    </main>
  );
}
